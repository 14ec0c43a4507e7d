#pragma once
// Static access to the settings store of the running engine: integers and texts by key.
// A read of an absent key, or of a key holding the other kind, gives the default. Every
// write is kept when the call returns true. Without a store service writes fail and reads
// give defaults (logged once).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  static bool SetInt(std::string_view key, int32_t value);
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static bool SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);
  // Replace a value by `change(current)` in one step that another copy of the game writing
  // the same key cannot come between. `change` runs exactly once, also when the write then
  // fails (false) or there is no store. For integers `current` is `defaultValue` when the key
  // is absent or holds a text; for texts it is nothing when absent, empty when an integer.
  static bool UpdateInt(std::string_view key, int32_t defaultValue, const std::function<int32_t(int32_t)>& change);
  static bool UpdateString(std::string_view key,
                           const std::function<std::string(const std::optional<std::string>&)>& change);
  // True when what is written now lasts for this run only: no store, or one standing in for a
  // settings file that could not be used.
  static bool IsTemporary();
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();
};

}  // namespace engine
