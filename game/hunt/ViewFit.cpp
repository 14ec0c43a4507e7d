/*
 * Recomputes the field of view each LateUpdate from the value saved in Start, not from the current
 * one, so widening does not build up and turning back to landscape restores the design.
 */
#include "game/hunt/ViewFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

float ViewFit::VerticalFor(float designed, float minHorizontal, float aspect) {
  if (!(aspect > 0) || !std::isfinite(aspect)) return designed;
  constexpr float kDeg = 3.14159265f / 180;
  // Uses tan(v/2) = tan(h/2) / aspect. For 62 degrees at aspect 0.5 that is 0.601 / 0.5 = 1.202,
  // so about 100.5 degrees.
  const float needed = 2 * std::atan(std::tan(minHorizontal * kDeg / 2) / aspect) / kDeg;
  // The inner max keeps the clamp's bounds in order when the designed angle is above 110.
  return std::clamp(needed, designed, std::max(designed, kMaxVerticalFieldOfView));
}

void ViewFit::Start() {
  if (auto* camera = GetComponent<engine::Camera>()) designed_ = camera->fieldOfView;
}

void ViewFit::LateUpdate() {
  auto* camera = GetComponent<engine::Camera>();
  if (!camera || camera->stereo) return;
  camera->fieldOfView = VerticalFor(designed_, minHorizontalFieldOfView, camera->aspect());
}
