#pragma once
// One seedable generator for the whole game. Whole-number draws between a and b include a and
// exclude b (equal bounds give a); real-number draws include both ends.
#include <array>
#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  // a <= result < b; a when a == b; for b < a, b < result <= a.
  static int Range(int a, int b);
  // a <= result <= b (either order).
  static float Range(float a, float b);
  // 0 <= result <= 1.
  static float value();
  static uint32_t NextUInt();
  // Where the sequence stands: equal states give equal draws from here on (replays compare it).
  static std::array<uint32_t, 4> state();
};

// A generator of its own, for code that must not disturb the game's sequence (content
// generation from fixed seeds).
class RandomStream {
 public:
  explicit RandomStream(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextUInt();
  int Range(int a, int b);
  float Range(float a, float b);
  float value();
  std::array<uint32_t, 4> state() const { return {s_[0], s_[1], s_[2], s_[3]}; }

 private:
  uint32_t s_[4];
};

}  // namespace engine
