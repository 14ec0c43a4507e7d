#pragma once
// Turning the view towards a point the way a player at a desktop does: a drag with the right
// mouse button held, which turns the virtual gyroscope and so the camera. Given where the
// camera looks now and where it should, it gives the drag for this frame, at most
// `maxDegrees` of turn each way, so the view swings round as a head would rather than jump.
#include "engine/math/Math.h"

class GazeSteering {
 public:
  // Yaw (clockwise from +Z seen from above) and pitch (positive looks down) of a direction, in
  // degrees.
  static engine::vec2 YawPitch(const engine::vec3& direction);
  // The drag in pixels (right and up positive) that turns a view looking along `forward`
  // towards `direction`.
  static engine::vec2 Drag(const engine::vec3& forward, const engine::vec3& direction, float maxDegrees);
  // The angle in degrees between the two directions.
  static float Off(const engine::vec3& forward, const engine::vec3& direction);
};
