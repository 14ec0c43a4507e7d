#pragma once
// A phase accumulator with the classic waveforms. Saw and square are band-limited (polyBLEP)
// so bright voices do not alias at our sample rate. Each call produces one sample and advances.
// Defined here so the inner loops of every recipe can inline them.
#include <cmath>

#include "content/audio/Signal.h"

namespace content::audio {

// sin(2π·x) for x in [0, 1), accurate to about 1e-5 and several times faster than std::sin:
// the library evaluates tens of millions of these.
inline float SinUnit(double x) {
  // Reduce to [-0.25, 0.25] of a cycle, where an odd polynomial is accurate.
  x -= 0.5;  // sin(2π·(x + 0.5)) = -sin(2π·x)
  if (x > 0.25) x = 0.5 - x;
  if (x < -0.25) x = -0.5 - x;
  const double y = 2 * 3.14159265358979323846 * x;
  const double y2 = y * y;
  const double s = y * (1 + y2 * (-1.0 / 6 + y2 * (1.0 / 120 + y2 * (-1.0 / 5040 + y2 * (1.0 / 362880)))));
  return static_cast<float>(-s);
}

// sin(2π·cycles) for any number of cycles.
inline float SinCycle(double cycles) {
  double fraction = cycles - static_cast<double>(static_cast<long long>(cycles));
  if (fraction < 0) fraction += 1;
  return SinUnit(fraction);
}

class Oscillator {
 public:
  explicit Oscillator(double startPhase = 0) : phase_(startPhase) {}

  float Sine(float hz) {
    double dt;
    return SinUnit(Advance(hz, dt));
  }
  float Saw(float hz) {
    double dt;
    const double t = Advance(hz, dt);
    return static_cast<float>(2 * t - 1 - PolyBlep(t, dt));
  }
  float Square(float hz) {
    double dt;
    const double t = Advance(hz, dt);
    const double half = t < 0.5 ? t + 0.5 : t - 0.5;
    return static_cast<float>((t < 0.5 ? 1.0 : -1.0) + PolyBlep(t, dt) - PolyBlep(half, dt));
  }
  float Triangle(float hz) {
    double dt;
    const double t = Advance(hz, dt);
    return static_cast<float>(t < 0.5 ? 4 * t - 1 : 3 - 4 * t);
  }

  // True when the last sample began a new cycle (per-cycle effects such as rasp hook on it).
  bool Wrapped() const { return wrapped_; }
  double phase() const { return phase_; }

 private:
  // Returns the phase to sample at and moves on by one sample.
  double Advance(float hz, double& increment) {
    increment = std::fabs(static_cast<double>(hz)) * (1.0 / kSampleRate);
    if (increment > 0.5) increment = 0.5;
    const double at = phase_;
    phase_ += increment;
    wrapped_ = phase_ >= 1;
    if (wrapped_) phase_ -= 1;
    return at;
  }

  // Smooths the step of a discontinuity at phase 0 over one sample either side.
  static double PolyBlep(double t, double dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
      t /= dt;
      return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
      t = (t - 1) / dt;
      return t * t + t + t + 1;
    }
    return 0;
  }

  double phase_;
  bool wrapped_ = false;
};

}  // namespace content::audio
