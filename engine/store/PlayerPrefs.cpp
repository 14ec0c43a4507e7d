/*
 * Finds the running engine's settings store anew on each call and translates between its values,
 * which hold an integer or a text, and plain C++ types. No store pointer is kept, so calls work
 * across a change of engine. Without a store each function falls back to its default or to
 * failure.
 */
#include "engine/store/PlayerPrefs.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsService.h"

namespace engine {
namespace {

// Null both when no engine is current and when the engine has no settings service; callers must
// check.
SettingsStore* Store() {
  Engine* engine = Engine::Current();
  if (auto* service = engine ? engine->GetSystem<SettingsService>() : nullptr) return &service->store();
  Log::ErrorOnce("settings-no-store", "No settings store is running: settings are neither read nor kept.");
  return nullptr;
}

}  // namespace

bool PlayerPrefs::SetInt(std::string_view key, int32_t value) {
  SettingsStore* store = Store();
  return store && store->Set(key, value);
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
  SettingsStore* store = Store();
  if (!store) return defaultValue;
  const auto value = store->Get(key);
  // get_if gives null for a value of the other kind, so a stored text reads as the default rather
  // than throwing.
  const auto* number = value ? std::get_if<int32_t>(&*value) : nullptr;
  return number ? *number : defaultValue;
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  SettingsStore* store = Store();
  return store && store->Set(key, std::string(value));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  SettingsStore* store = Store();
  if (!store) return std::string(defaultValue);
  // Not const, so the text can be moved out of this local copy.
  auto value = store->Get(key);
  auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
  return text ? std::move(*text) : std::string(defaultValue);
}

// True for a value of either kind, so GetInt may still give its default for a key that exists.
bool PlayerPrefs::HasKey(std::string_view key) {
  SettingsStore* store = Store();
  return store && store->Get(key).has_value();
}

bool PlayerPrefs::UpdateInt(std::string_view key, int32_t defaultValue, const std::function<int32_t(int32_t)>& change) {
  // With a default of 10 and a change that adds 5, an absent key or a stored text becomes 15.
  auto next = [&](const std::optional<SettingValue>& current) -> SettingValue {
    const auto* number = current ? std::get_if<int32_t>(&*current) : nullptr;
    return change(number ? *number : defaultValue);
  };
  SettingsStore* store = Store();
  if (store) return store->Update(key, next);
  // Keeps the promise that `change` runs once even without a store; its result is dropped.
  next(std::nullopt);
  return false;
}

bool PlayerPrefs::UpdateString(std::string_view key,
                               const std::function<std::string(const std::optional<std::string>&)>& change) {
  auto next = [&](const std::optional<SettingValue>& current) -> SettingValue {
    // Absent is passed as nothing, so the caller can tell it from a stored integer, which arrives
    // as an empty text.
    if (!current) return change(std::nullopt);
    const auto* text = std::get_if<std::string>(&*current);
    return change(text ? *text : std::string());
  };
  SettingsStore* store = Store();
  if (store) return store->Update(key, next);
  next(std::nullopt);
  return false;
}

bool PlayerPrefs::IsTemporary() {
  SettingsStore* store = Store();
  return !store || store->temporary();
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
  SettingsStore* store = Store();
  return store && store->Delete(key);
}

bool PlayerPrefs::DeleteAll() {
  SettingsStore* store = Store();
  return store && store->DeleteAll();
}

}  // namespace engine
