#pragma once
// A stand-in for the gyroscope on a desktop: dragging with the right mouse button or the
// gamepad's right stick turns the view, so head tracking and gyroscope look can be played.
#include "engine/math/Math.h"

namespace engine {

class VirtualGyroscope {
 public:
  static constexpr float kDegreesPerPixel = 0.25f;
  static constexpr float kStickDegreesPerSecond = 120;
  static constexpr float kPitchLimit = 85;

  // A drag in pixels, up and right positive: right turns right, up looks up.
  void Drag(vec2 pixels);
  // A stick deflection (-1..1 each way) held for `seconds`.
  void Turn(vec2 stick, float seconds);
  void Reset() { yaw_ = pitch_ = 0; }

  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }  // positive looks down, as engine pitch does
  // What a real gyroscope would report for this view (see Gyroscope).
  quat attitude() const;

 private:
  void TurnBy(float yawDegrees, float upDegrees);
  float yaw_ = 0;
  float pitch_ = 0;
};

}  // namespace engine
