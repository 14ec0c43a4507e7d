/*
 * Resolves a state's wrap mode and folds its unbounded running time into the clip's range for
 * sampling.
 */
#include "engine/animation/AnimationState.h"

#include <cmath>

namespace engine {

AnimationState::AnimationState(std::string name, AnimationClipPtr clip)
    : wrapMode(clip->wrapMode), name_(std::move(name)), clip_(std::move(clip)) {}

WrapMode AnimationState::effectiveWrapMode() const {
  if (wrapMode != WrapMode::Default) return wrapMode;
  return clip_->wrapMode == WrapMode::Default ? WrapMode::Once : clip_->wrapMode;
}

// For a length of 2, Loop turns -0.5 into 1.5, as fmod keeps the sign, and PingPong turns 3 into 4
// - 3 = 1 on the way back.
float AnimationState::SampleTime() const {
  const float len = length();
  if (len <= 0) return 0;
  switch (effectiveWrapMode()) {
    case WrapMode::Loop: {
      const float t = std::fmod(time, len);
      return t < 0 ? t + len : t;
    }
    case WrapMode::PingPong: {
      float t = std::fmod(time, 2 * len);
      if (t < 0) t += 2 * len;
      return t <= len ? t : 2 * len - t;
    }
    default: return time < 0 ? 0 : (time > len ? len : time);
  }
}

}  // namespace engine
