/*
 * Turns musical settings such as cutoff, width and gain into the coefficients that the inline
 * Process and LowPass calls use per sample. The setters leave the filter's running state alone, so
 * a sound can move its cutoff while it plays.
 */
#include "content/audio/Filter.h"

#include <algorithm>
#include <cmath>

#include "content/audio/Signal.h"

namespace content::audio {
namespace {

// Keeps every filter stable whatever frequency a contour asks for.
float ClampHz(float hz) { return std::clamp(hz, 10.0f, 0.45f * kSampleRate); }

}  // namespace

// Dividing by a0 here lets Process leave it out of its recurrence.
void Biquad::Set(float b0, float b1, float b2, float a0, float a1, float a2) {
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

void Biquad::LowPass(float hz, float q) {
  const float w = kTwoPi * ClampHz(hz) / kSampleRate;
  const float cosW = std::cos(w);
  // The floor on q avoids a division by zero.
  const float alpha = std::sin(w) / (2 * std::max(q, 0.05f));
  Set((1 - cosW) / 2, 1 - cosW, (1 - cosW) / 2, 1 + alpha, -2 * cosW, 1 - alpha);
}

void Biquad::HighPass(float hz, float q) {
  const float w = kTwoPi * ClampHz(hz) / kSampleRate;
  const float cosW = std::cos(w);
  const float alpha = std::sin(w) / (2 * std::max(q, 0.05f));
  Set((1 + cosW) / 2, -(1 + cosW), (1 + cosW) / 2, 1 + alpha, -2 * cosW, 1 - alpha);
}

void Biquad::BandPass(float hz, float bandwidthHz) {
  const float centre = ClampHz(hz);
  const float w = kTwoPi * centre / kSampleRate;
  // Width becomes q through the clamped centre: 1700 Hz with a 600 Hz band gives about 2.8.
  const float q = centre / std::max(bandwidthHz, 1.0f);
  const float alpha = std::sin(w) / (2 * std::max(q, 0.05f));
  Set(alpha, 0, -alpha, 1 + alpha, -2 * std::cos(w), 1 - alpha);
}

void Biquad::Peak(float hz, float q, float gainDb) {
  // Divided by 40 because the gain at the centre is a squared: 6 dB gives a ≈ 1.41 and a centre
  // gain of about 2.
  const float a = std::pow(10.0f, gainDb / 40);
  const float w = kTwoPi * ClampHz(hz) / kSampleRate;
  const float alpha = std::sin(w) / (2 * std::max(q, 0.05f));
  const float cosW = std::cos(w);
  Set(1 + alpha * a, -2 * cosW, 1 - alpha * a, 1 + alpha / a, -2 * cosW, 1 - alpha / a);
}

// The clamp keeps this between 0 and 1, so the state approaches its input without overshooting.
void OnePole::SetCutoff(float hz) { coefficient_ = 1 - std::exp(-kTwoPi * ClampHz(hz) / kSampleRate); }

}  // namespace content::audio
