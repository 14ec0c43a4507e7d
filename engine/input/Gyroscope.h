#pragma once
// The device's orientation sensor. Started and stopped by the game; its attitude only moves
// while it runs. The attitude is given so that a camera whose parent is turned by
// Euler(90, 180, 0) and whose local rotation is attitude × (0, 0, 1, 0) looks where the
// back of the phone points (the phone's own camera direction).
#include "engine/math/Math.h"

namespace engine {

class Gyroscope {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  const quat& attitude() const { return attitude_; }
  // Radians per second about the device's axes, as last measured.
  const vec3& rotationRate() const { return rotationRate_; }

  // The fixed turns that carry an attitude into the engine's world (see above).
  static quat RigRotation() { return math::Euler(90, 180, 0); }
  static quat AttitudeFix() { return quat(0, 0, 0, 1); }  // w, x, y, z: a half turn about z
  // The attitude at which the camera looks along the rig's +Z, level and upright.
  static quat UprightAttitude() { return glm::inverse(RigRotation()) * glm::inverse(AttitudeFix()); }
  // The attitude that makes the camera's world rotation equal `world`.
  static quat AttitudeFor(const quat& world) { return glm::inverse(RigRotation()) * world * glm::inverse(AttitudeFix()); }

 private:
  friend class InputSystem;
  bool enabled_ = false;
  quat attitude_ = UprightAttitude();
  vec3 rotationRate_{};
};

}  // namespace engine
