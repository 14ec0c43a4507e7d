/*
 * Works out view turns from directions: YawPitch gives angles, Drag turns the gap between two of
 * them into pixels for the virtual gyroscope, and Off measures how far a view is from its target.
 */
#include "game/autoplay/GazeSteering.h"

#include <algorithm>
#include <cmath>

#include "engine/input/VirtualGyroscope.h"

using engine::vec2;
using engine::vec3;
namespace math = engine::math;

vec2 GazeSteering::YawPitch(const vec3& direction) {
  const float length = math::Magnitude(direction);
  if (length <= 0) return vec2(0);
  const vec3 d = direction / length;
  // +X gives yaw 90, straight up gives pitch -90. The clamp keeps a rounding error from taking
  // asin out of its range.
  return {std::atan2(d.x, d.z) * math::kRad2Deg, -std::asin(std::clamp(d.y, -1.0f, 1.0f)) * math::kRad2Deg};
}

vec2 GazeSteering::Drag(const vec3& forward, const vec3& direction, float maxDegrees) {
  const vec2 now = YawPitch(forward);
  const vec2 want = YawPitch(direction);
  // Takes the short way round: from 170 to -170 the difference of -340 becomes 20.
  const float yaw = std::remainder(want.x - now.x, 360.0f);
  const float pitch = std::clamp(want.y, -engine::VirtualGyroscope::kPitchLimit, engine::VirtualGyroscope::kPitchLimit) - now.y;
  // A negative limit would hand clamp its bounds in the wrong order.
  const float limit = std::max(maxDegrees, 0.0f);
  const vec2 turn(std::clamp(yaw, -limit, limit), std::clamp(pitch, -limit, limit));
  // A drag up looks up, which lowers the pitch.
  return vec2(turn.x, -turn.y) / engine::VirtualGyroscope::kDegreesPerPixel;
}

float GazeSteering::Off(const vec3& forward, const vec3& direction) {
  const float a = math::Magnitude(forward), b = math::Magnitude(direction);
  // A direction without length counts as fully off target.
  if (a <= 0 || b <= 0) return 180;
  return std::acos(std::clamp(glm::dot(forward, direction) / (a * b), -1.0f, 1.0f)) * math::kRad2Deg;
}
