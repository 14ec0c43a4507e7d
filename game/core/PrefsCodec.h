#pragma once
// Integer arrays and booleans kept in the settings store. An array is stored as the base64
// text of a block: one type byte (1 = 32-bit integers), then each element as four bytes,
// least significant first. A boolean is an integer setting, 1 for true and 0 for false.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class PrefsCodec {
 public:
  // Replaces whatever the key held; false when the store refused the text.
  static bool SetIntArray(std::string_view key, const std::vector<int32_t>& array);
  // `defaultSize` elements of `defaultValue` when the key is absent. A stored value that is
  // not a well-formed block is logged as an error and reads as an empty array.
  static std::vector<int32_t> GetIntArray(std::string_view key, int32_t defaultValue, int defaultSize);
  // Replaces the array by `change(stored)` in one step that another copy of the game cannot
  // come between; `stored` is empty when absent or not a well-formed block (logged as above).
  // `change` runs exactly once; false when its result could not be stored.
  static bool UpdateIntArray(std::string_view key,
                             const std::function<std::vector<int32_t>(const std::vector<int32_t>&)>& change);
  static bool SetBool(std::string_view key, bool value);
  // True exactly when the integer read (1 or 0 standing in for the default) is 1.
  static bool GetBool(std::string_view key, bool defaultValue);
};
