/*
 * Turns uniform random draws into coloured noise and gliding control values, carrying filter or
 * glide state from call to call, so the order of calls shapes the result.
 */
#include "content/audio/Noise.h"

#include <algorithm>
#include <cmath>

#include "content/audio/Signal.h"

namespace content::audio {

float Noise::White() { return random_.Range(-1.0f, 1.0f); }

// Paul Kellet's filter bank.
float Noise::Pink() {
  const float w = White();
  pink_[0] = 0.99886f * pink_[0] + w * 0.0555179f;
  pink_[1] = 0.99332f * pink_[1] + w * 0.0750759f;
  pink_[2] = 0.96900f * pink_[2] + w * 0.1538520f;
  pink_[3] = 0.86650f * pink_[3] + w * 0.3104856f;
  pink_[4] = 0.55000f * pink_[4] + w * 0.5329522f;
  pink_[5] = -0.7616f * pink_[5] - w * 0.0168980f;
  const float out = pink_[0] + pink_[1] + pink_[2] + pink_[3] + pink_[4] + pink_[5] + pink_[6] + w * 0.5362f;
  // Stored after the sum, so this term contributes the previous call's white sample.
  pink_[6] = w * 0.115926f;
  return out * 0.2f;
}

float Noise::Brown() {
  // A leaky integrator keeps the walk bounded.
  brown_ = std::clamp(0.995f * brown_ + White() * 0.06f, -1.0f, 1.0f);
  return brown_;
}

// The floors keep the divisor above zero and the glide moving.
SmoothRandom::SmoothRandom(engine::RandomStream& random, float rateHz, float stepsPerSecond)
    : random_(random),
      step_(std::max(rateHz, 0.01f) / std::max(stepsPerSecond, 1.0f)),
      from_(random.Range(-1.0f, 1.0f)),
      to_(random.Range(-1.0f, 1.0f)) {}

void SmoothRandom::NextTarget() {
  // Subtracting 1 instead of zeroing carries the overshoot into the next glide, which starts at
  // the old target without a jump.
  position_ -= 1;
  from_ = to_;
  to_ = random_.Range(-1.0f, 1.0f);
}

}  // namespace content::audio
