// Standard base64: round trips, the RFC's vectors, and strict rejection of damaged text.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/Base64.h"

using engine::Base64;

namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64, KnownVectors) {
  // RFC 4648, section 10.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded) << plain;
    auto decoded = Base64::Decode(encoded);
    ASSERT_TRUE(decoded) << encoded;
    EXPECT_EQ(*decoded, Bytes(plain)) << encoded;
  }
}

TEST(Base64, EveryByteValueAndLengthRoundTrips) {
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<uint8_t>(255 - i);
  for (size_t n = 0; n <= all.size(); ++n) {
    std::vector<uint8_t> part(all.begin(), all.begin() + static_cast<ptrdiff_t>(n));
    const std::string text = Base64::Encode(part);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    auto back = Base64::Decode(text);
    ASSERT_TRUE(back) << n;
    EXPECT_EQ(*back, part) << n;
  }
  // Both characters beyond the letters and digits appear, in the standard alphabet.
  EXPECT_EQ(Base64::Encode(std::vector<uint8_t>{0xfb, 0xff}), "+/8=");
}

TEST(Base64, RejectsDamagedText) {
  const char* bad[] = {
      "Zg",         // length not a multiple of 4
      "Zg=",        // same
      "Zm9v\n",     // line break
      "Zm9v Yg==",  // space
      "Zm-v",       // URL-safe alphabet is not accepted
      "Zm_v",
      "=Zm9",       // padding first
      "Z===",       // three padding characters
      "Zg==Zm9v",   // padding in the middle
      "Zm=v",       // padding before data in the last group
      "Zm9\xc3\xa9",  // non-ASCII
  };
  for (const char* text : bad) EXPECT_FALSE(Base64::Decode(text)) << text;
  EXPECT_FALSE(Base64::Decode(std::string_view("Zm\0v", 4)));
}

}  // namespace
