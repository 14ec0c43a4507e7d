#pragma once
// Grows a level button's parent while the gaze rests on it and shrinks it back after, along a
// designer curve of progress over time. A running animation turns towards a new end state
// rather than restarting.
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

class CurvedUIButtonAnimation : public engine::Behaviour {
 public:
  engine::Transform* thisTransform = nullptr;
  engine::Transform* targetTransform = nullptr;
  engine::vec3 scaleMultiplier{1.2f, 1.1f, 1.0f};
  engine::AnimationCurve animationCurve;
  bool isButtonOver = false;
  engine::vec3 initScale{1};
  engine::vec3 currentScale{1};
  engine::vec3 finalScale{1};
  bool isAnimating = false;

  void Grow(bool active);
  void OnButtonOver(bool active) { Grow(active); }

  void Awake() override;
  void Start() override;

 private:
  engine::Coroutine Animate();
  engine::CoroutineHandle animation_;
};
