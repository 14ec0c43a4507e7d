/*
 * Produces repeatable pseudo-random draws from a seed. A seed is spread over four 32-bit words,
 * NextUInt steps those words, and the range and fraction draws are each built on one such step.
 * Random forwards to a single shared stream, so the order of its calls decides what each caller
 * gets.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

RandomStream& Shared() {
  static RandomStream stream(0x5EED);
  return stream;
}

}  // namespace

void RandomStream::Seed(uint64_t seed) {
  uint64_t x = seed;
  for (int i = 0; i < 4; i += 2) {
    // The mixer maps distinct inputs to distinct outputs and x differs between the two calls, so
    // at most one v is zero. The state therefore never becomes all zeros, from which NextUInt
    // would return 0 forever.
    const uint64_t v = SplitMix(x);
    s_[i] = static_cast<uint32_t>(v);
    s_[i + 1] = static_cast<uint32_t>(v >> 32);
  }
}

// xoshiro128**
uint32_t RandomStream::NextUInt() {
  const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int RandomStream::Range(int a, int b) {
  if (a == b) return a;
  // Mirrors the draw so that a stays included: Range(5, 2) is 5 minus one of 0, 1, 2, giving 5, 4
  // or 3.
  if (b < a) return a - Range(0, a - b);
  // Widened to 64 bits because b - a can exceed an int when the bounds have opposite signs.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(a + static_cast<int64_t>(NextUInt() % span));
}

// The divisor is the largest 32-bit value, so the top draw gives exactly 1.
float RandomStream::value() { return static_cast<float>(NextUInt() / 4294967295.0); }

float RandomStream::Range(float a, float b) {
  const float r = a + (b - a) * value();
  // Rounding must not push the draw outside the closed range.
  const float lo = a < b ? a : b;
  const float hi = a < b ? b : a;
  return r < lo ? lo : (r > hi ? hi : r);
}

void Random::InitState(uint64_t seed) { Shared().Seed(seed); }
int Random::Range(int a, int b) { return Shared().Range(a, b); }
float Random::Range(float a, float b) { return Shared().Range(a, b); }
float Random::value() { return Shared().value(); }
uint32_t Random::NextUInt() { return Shared().NextUInt(); }
std::array<uint32_t, 4> Random::state() { return Shared().state(); }

}  // namespace engine
