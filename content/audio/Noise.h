#pragma once
// Seeded noise sources. They draw from the recipe's own stream, never from the game's shared
// generator, so every sound is the same on every run whatever the game has drawn before.
#include "content/audio/Signal.h"
#include "engine/core/Random.h"

namespace content::audio {

class Noise {
 public:
  explicit Noise(engine::RandomStream& random) : random_(random) {}

  // Uniform in [-1, 1].
  float White();
  // About -3 dB per octave: wind, rustle, surf.
  float Pink();
  // About -6 dB per octave: rumble.
  float Brown();

 private:
  engine::RandomStream& random_;
  float pink_[7] = {};
  float brown_ = 0;
};

// A value in [-1, 1] that glides between random targets about `rateHz` times a second: pitch
// wander, gusts, slow swells. Slow controls may be stepped less often than every sample:
// `stepsPerSecond` says how often Next() is called.
class SmoothRandom {
 public:
  SmoothRandom(engine::RandomStream& random, float rateHz, float stepsPerSecond = kSampleRate);
  float Next() {
    position_ += step_;
    if (position_ >= 1) NextTarget();
    const float eased = position_ * position_ * (3 - 2 * position_);
    return from_ + (to_ - from_) * eased;
  }

 private:
  void NextTarget();

  engine::RandomStream& random_;
  float step_;
  float position_ = 0;
  float from_;
  float to_;
};

}  // namespace content::audio
