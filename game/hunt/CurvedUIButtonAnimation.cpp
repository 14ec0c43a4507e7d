/*
 * Eases the scale of the button's parent between its starting size and a multiplied one. Grow
 * notes which end is wanted and starts Animate only when none is running, since the loop reads
 * that flag afresh each frame.
 */
#include "game/hunt/CurvedUIButtonAnimation.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void CurvedUIButtonAnimation::Awake() {
  thisTransform = transform();
  targetTransform = thisTransform->parent() ? thisTransform->parent() : thisTransform;
}

void CurvedUIButtonAnimation::Start() {
  initScale = targetTransform->localScale();
  finalScale = initScale * scaleMultiplier;
}

void CurvedUIButtonAnimation::Grow(bool active) {
  isButtonOver = active;
  if (isAnimating) return;  // the running one heads for the new end state
  StopCoroutine(animation_);
  currentScale = targetTransform->localScale();
  animation_ = StartCoroutine(Animate());
}

engine::Coroutine CurvedUIButtonAnimation::Animate() {
  float elapsed = 0;
  isAnimating = true;
  const auto& keys = animationCurve.keys();
  const float length = keys.empty() ? 0 : keys.back().time;
  while (isAnimating) {
    const engine::vec3 target = isButtonOver ? finalScale : initScale;
    // The curve gives progress, held to 0..1: going from 1 to 1.2, a value of 0.5 sets 1.1.
    const float k = std::clamp(animationCurve.Evaluate(elapsed), 0.0f, 1.0f);
    targetTransform->SetLocalScale(currentScale + (target - currentScale) * k);
    elapsed += engine::Time::deltaTime();
    if (elapsed >= length) {
      isAnimating = false;
      // Lands exactly on the end state even if the curve's last value is not 1; an empty curve has
      // length 0 and gets here on the first pass.
      targetTransform->SetLocalScale(target);
    }
    co_await engine::WaitForEndOfFrame();
  }
}
