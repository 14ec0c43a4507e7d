/*
 * Turns integer arrays into text for the settings store and back. The write path encodes and hands
 * the text to PlayerPrefs; the read path separates an absent key, which gives the caller's
 * default, from a damaged value, which gives an empty array. The update path decodes, changes and
 * encodes inside a single store callback.
 */
#include "game/core/PrefsCodec.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/Base64.h"

using engine::PlayerPrefs;

namespace {

constexpr uint8_t kInt32ArrayType = 1;

std::string Encode(const std::vector<int32_t>& array) {
  std::vector<uint8_t> block;
  block.reserve(1 + 4 * array.size());
  block.push_back(kInt32ArrayType);
  for (const int32_t element : array) {
    const auto bits = static_cast<uint32_t>(element);
    // Shifting the unsigned copy gives the same bytes for negative numbers too: the array {258}
    // becomes the block 1, 2, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) block.push_back(static_cast<uint8_t>(bits >> shift));
  }
  return engine::Base64::Encode(block);
}

// The array in a stored text; empty, with the error logged, when the text is no such array.
std::vector<int32_t> Decode(std::string_view key, const std::string& text) {
  // Text that is not base64 is as damaged as a block of the wrong length.
  const auto block = engine::Base64::Decode(text);
  // A valid size is 1 + 4n: 9 bytes hold two elements, 8 are refused. The type byte alone passes
  // as an empty array.
  if (!block || block->empty() || (block->size() - 1) % 4 != 0) {
    engine::Log::Error("Corrupt preference file for " + std::string(key));
    return {};
  }
  if ((*block)[0] != kInt32ArrayType) {
    engine::Log::Error(std::string(key) + " is not a " + "Int32" + " array");
    return {};
  }
  std::vector<int32_t> array((block->size() - 1) / 4);
  for (size_t k = 0; k < array.size(); ++k) {
    uint32_t bits = 0;
    // Reads the top byte first, undoing the order Encode wrote: 2, 1, 0, 0 gives 258 again.
    for (int b = 3; b >= 0; --b) bits = (bits << 8) | (*block)[1 + 4 * k + static_cast<size_t>(b)];
    array[k] = static_cast<int32_t>(bits);
  }
  return array;
}

}  // namespace

bool PrefsCodec::SetIntArray(std::string_view key, const std::vector<int32_t>& array) {
  return PlayerPrefs::SetString(key, Encode(array));
}

std::vector<int32_t> PrefsCodec::GetIntArray(std::string_view key, int32_t defaultValue, int defaultSize) {
  // A negative size is raised to 0, as the cast would otherwise turn it into a huge one.
  if (!PlayerPrefs::HasKey(key)) return std::vector<int32_t>(static_cast<size_t>(std::max(defaultSize, 0)), defaultValue);
  return Decode(key, PlayerPrefs::GetString(key));
}

bool PrefsCodec::UpdateIntArray(std::string_view key,
                                const std::function<std::vector<int32_t>(const std::vector<int32_t>&)>& change) {
  return PlayerPrefs::UpdateString(key, [&](const std::optional<std::string>& stored) {
    return Encode(change(stored ? Decode(key, *stored) : std::vector<int32_t>{}));
  });
}

bool PrefsCodec::SetBool(std::string_view key, bool value) { return PlayerPrefs::SetInt(key, value ? 1 : 0); }

bool PrefsCodec::GetBool(std::string_view key, bool defaultValue) {
  return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}
