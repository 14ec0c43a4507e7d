/*
 * Writes local x and y each frame from sines of game time, y at twice the rate of x, so the motion
 * centres on the parent's origin and only z keeps its placed value.
 */
#include "game/hunt/WeaponSway.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void WeaponSway::Awake() { thisTransform = transform(); }

void WeaponSway::Update() {
  const float t = static_cast<float>(engine::Time::time());
  const engine::vec3 p = thisTransform->localPosition();
  thisTransform->SetLocalPosition(
      {horiztonalSwayAmount * std::sin(swaySpeed * t), verticalSwayAmount * std::sin(2 * swaySpeed * t), p.z});
}
