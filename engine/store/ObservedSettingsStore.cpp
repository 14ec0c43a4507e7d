/*
 * Passes each call on to the wrapped store, after reporting a key's value the first time that key
 * is used.
 */
#include "engine/store/ObservedSettingsStore.h"

namespace engine {

ObservedSettingsStore::ObservedSettingsStore(std::unique_ptr<SettingsStore> inner, FirstSight onFirstSight)
    : inner_(std::move(inner)), onFirstSight_(std::move(onFirstSight)) {}

// Must run before the operation is forwarded, or a first write would be reported with its new
// value.
void ObservedSettingsStore::See(std::string_view key) {
  if (seen_.find(key) != seen_.end()) return;
  // Marked before the callback, so a callback that uses the same key here does not report it
  // again.
  seen_.emplace(key);
  onFirstSight_(key, inner_->Get(key));
}

bool ObservedSettingsStore::Set(std::string_view key, const SettingValue& value) {
  See(key);
  return inner_->Set(key, value);
}

std::optional<SettingValue> ObservedSettingsStore::Get(std::string_view key) {
  See(key);
  return inner_->Get(key);
}

bool ObservedSettingsStore::Update(std::string_view key, const SettingChange& change) {
  See(key);
  return inner_->Update(key, change);
}

bool ObservedSettingsStore::Delete(std::string_view key) {
  See(key);
  return inner_->Delete(key);
}

bool ObservedSettingsStore::DeleteAll() { return inner_->DeleteAll(); }

}  // namespace engine
