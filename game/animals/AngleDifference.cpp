/*
 * Measures how far an object must turn to face another, using only x, z and the heading, so height
 * plays no part.
 */
#include "game/animals/AngleDifference.h"

#include <cmath>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

float AngleDifference::HeadingError(const engine::vec3& target, const engine::vec3& position, float headingDegrees) {
  const float theta = std::atan2(target.z - position.z, target.x - position.x) * engine::math::kRad2Deg;
  // The 90 turns the angle from the x axis into one from +z, the zero heading. A target towards -x
  // with heading 350 gives 180 + 350 - 90 = 440, wrapped to 80.
  float result = theta + headingDegrees - 90;
  while (result > 180) result -= 360;
  return result;
}

float AngleDifference::GetAngleOfTransformToSelf(const engine::Transform* other, const engine::Transform* origin,
                                                 bool debug) {
  if (!other || !origin) return 0;
  const float result = HeadingError(other->position(), origin->position(), origin->eulerAngles().y);
  if (debug) {
    std::ostringstream line;
    line << "angle orgin " << origin->name() << " to " << other->name() << " : " << result;
    engine::Log::Info(line.str());
  }
  return result;
}
