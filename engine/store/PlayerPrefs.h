#pragma once
// Static access to the settings store of the running engine: integers and texts by key.
// A read of an absent key, or of a key holding the other kind, gives the default. Every
// write is kept when the call returns true. Without a store service writes fail and reads
// give defaults (logged once).
#include <cstdint>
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
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();
};

}  // namespace engine
