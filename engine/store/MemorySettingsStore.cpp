/*
 * Serves settings from a map in memory. Every write first checks the refusal switch and leaves the
 * values untouched when it is on; reads ignore it.
 */
#include "engine/store/MemorySettingsStore.h"

namespace engine {

bool MemorySettingsStore::Set(std::string_view key, const SettingValue& value) {
  if (refuseWrites_) return false;
  if (auto it = values_.find(key); it != values_.end()) {
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
  return true;
}

std::optional<SettingValue> MemorySettingsStore::Get(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

// `change` runs before Set can refuse, so it runs once even when the write fails.
bool MemorySettingsStore::Update(std::string_view key, const SettingChange& change) {
  return Set(key, change(Get(key)));
}

bool MemorySettingsStore::Delete(std::string_view key) {
  if (refuseWrites_) return false;
  // Deleting an absent key still counts as success.
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  return true;
}

bool MemorySettingsStore::DeleteAll() {
  if (refuseWrites_) return false;
  values_.clear();
  return true;
}

std::string MemorySettingsStore::location() const {
  return standsInFor_.empty() ? "memory" : "memory (standing in for " + standsInFor_ + ")";
}

}  // namespace engine
