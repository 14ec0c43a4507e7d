#pragma once
// The signed heading angle from an object's heading to another object, seen from above:
// positive when the other lies counter-clockwise (to the left). The terrain walkers steer by
// the same measure.
#include "engine/math/Math.h"

namespace engine {
class Transform;
}

class AngleDifference {
 public:
  // The angle from `origin`'s heading to `other`, degrees; with `debug`, logged as well.
  // Null objects give 0.
  static float GetAngleOfTransformToSelf(const engine::Transform* other, const engine::Transform* origin, bool debug);

  // The same measure from plain values: atan2 of the z over the x difference, plus the
  // heading, less 90; wrapped down once past 180 (values below -180 stay as they are).
  static float HeadingError(const engine::vec3& target, const engine::vec3& position, float headingDegrees);
};
