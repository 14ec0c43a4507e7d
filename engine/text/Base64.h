#pragma once
// Standard base64 (RFC 4648 alphabet, "=" padding, no line breaks). Decoding is strict: any
// character outside the alphabet, misplaced padding or a length that is not a multiple of 4
// is a failure, never a guess.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
 public:
  static std::string Encode(std::span<const uint8_t> bytes);
  static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace engine
