#pragma once
// Head orientation from a gyroscope and an accelerometer, both already in the head's frame
// (engine axes: x right, y up, z forward; rates in radians per second with the engine's turn
// sense, gravity as the direction things fall, in g).
//
// A complementary filter: the bias-corrected rate is integrated every sample; the measured
// gravity pulls pitch and roll back slowly (heading is left alone: gravity cannot see it).
// While the device is still (the rate steady and small, gravity steady at 1 g) the mean
// rate is the gyroscope's bias and is learned, so a phone lying still does not drift.
//
// Pure and allocation-free. Samples with a non-finite value or dt outside (0, 0.5] s are
// dropped and counted.
#include "engine/math/Math.h"

namespace engine {

struct ImuSample {
  vec3 rate{0};                 // radians per second, head frame
  vec3 gravity{0, -1, 0};       // g, head frame; (0, -1, 0) for an upright head
  float dt = 0;                 // seconds since the previous sample
};

class HeadFusion {
 public:
  struct Settings {
    float gravityGain = 1.0f;        // per second: how fast tilt follows gravity
    // For the first seconds the tilt, set from one noisy reading, settles this much faster.
    float settleGain = 8.0f;
    float settleTime = 0.5f;
    float stillRateDeviation = 0.02f;  // rad/s from the recent mean: more is movement
    float stillLargestBias = 0.06f;    // rad/s (about 3.4°/s): steadier turns are real turns
    float stillGravityDeviation = 0.03f;  // g
    float stillTime = 0.25f;         // seconds of stillness before the bias is trusted
    float biasTimeConstant = 2.0f;   // seconds, once trusted
    float steadinessTimeConstant = 0.1f;
  };

  HeadFusion() = default;
  explicit HeadFusion(const Settings& settings) : settings_(settings) {}

  void Step(const ImuSample& sample);
  // Head → world, with the recentred heading.
  quat orientation() const;
  // Without the recentre offset.
  const quat& rawOrientation() const { return orientation_; }
  const vec3& bias() const { return bias_; }
  bool biasKnown() const { return biasKnown_; }
  bool still() const { return stillSeconds_ >= settings_.stillTime; }
  int droppedSamples() const { return dropped_; }

  // The current heading becomes forward (pitch and roll stay).
  void Recenter();
  // Back to the start: no bias learned, level, facing forward, the next sample sets the tilt.
  void Reset();

 private:
  void CorrectTilt(const vec3& gravity, float dt);
  void LearnBias(const ImuSample& sample);

  Settings settings_;
  quat orientation_{1, 0, 0, 0};
  quat recenter_{1, 0, 0, 0};  // heading taken away
  vec3 bias_{0};
  bool biasKnown_ = false;
  bool tiltSet_ = false;
  float sinceTiltSet_ = 0;
  vec3 meanRate_{0};
  vec3 meanGravity_{0, -1, 0};
  float stillSeconds_ = 0;
  vec3 stillRateSum_{0};
  int stillSamples_ = 0;
  int dropped_ = 0;
};

}  // namespace engine
