#include "engine/render/SceneTarget.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Frames more than this late shrink the target; frames with this much room grow it. Between
// the two it holds, so a frame-rate cap (vsync) that makes every frame exactly the budget
// neither shrinks nor grows it.
constexpr double kLate = 1.03, kRoom = 0.9;
// The smoothing of frame times: about the last ten frames count.
constexpr double kSmoothing = 0.1;
// Steps per frame: down quickly in proportion to how late, up slowly.
constexpr float kMaxStepDown = 0.03f, kMinStepDown = 0.002f, kStepUp = 0.004f;

}  // namespace

float SceneTarget::Clamped(float s) const {
  const float low = std::clamp(minScale, 0.25f, 1.0f);
  const float high = std::clamp(maxScale, low, 1.0f);
  return std::clamp(s, low, high);
}

void SceneTarget::AddFrameTime(double seconds) {
  if (!dynamic) return;
  if (!std::isfinite(seconds) || seconds < 0) {
    Log::WarningOnce("scene-target-frame-time",
                     "Frame time " + std::to_string(seconds) + " s ignored by the dynamic resolution: the clock is wrong.");
    return;
  }
  // A scene load or a pause in a debugger says nothing about the drawing load.
  if (seconds == 0 || seconds > kHitchSeconds) return;
  smoothed_ = smoothed_ <= 0 ? seconds : smoothed_ + (seconds - smoothed_) * kSmoothing;
  const double budget = budgetSeconds > 0 ? budgetSeconds : 1.0 / 60;
  const double load = smoothed_ / budget;
  const float full = Clamped(1);
  if (probeFrames_ > 0) {
    // At full size to see what it costs now: stay if it is no dearer than the scale was.
    if (--probeFrames_ == 0 && smoothed_ > scaledSeconds_) {
      scale_ = resumeScale_;
      scaledFrames_ = kJudgeFrames;  // judged already
      nextProbeFrames_ = std::min(2 * nextProbeFrames_, kMaxWaitFrames);
    }
    return;
  }
  if (scale_ >= full) {
    fullSizeSeconds_ = smoothed_;
    scaledFrames_ = 0;
    if (holdFrames_ > 0) {
      --holdFrames_;
      return;
    }
  } else if (++scaledFrames_ == kJudgeFrames) {
    if (smoothed_ >= fullSizeSeconds_) {
      scale_ = full;
      holdFrames_ = nextHoldFrames_;
      nextHoldFrames_ = std::min(2 * nextHoldFrames_, kMaxWaitFrames);
      return;
    }
    nextHoldFrames_ = nextProbeFrames_ = kFirstWaitFrames;
  } else if (scaledFrames_ >= kJudgeFrames + nextProbeFrames_ && load <= kLate) {
    // The scale holds, but full size may cost no more now that the load is lighter.
    resumeScale_ = scale_;
    scaledSeconds_ = smoothed_;
    scale_ = full;
    probeFrames_ = kJudgeFrames;
    return;
  }
  if (load > kLate) {
    scale_ -= std::clamp(static_cast<float>(load - 1) * 0.25f, kMinStepDown, kMaxStepDown);
  } else if (load < kRoom) {
    scale_ += kStepUp;
  }
  scale_ = Clamped(scale_);
}

float SceneTarget::scale() const { return dynamic ? Clamped(scale_) : 1.0f; }

glm::ivec2 SceneTarget::SizeFor(int width, int height, float density) const {
  float s = scale();
  // The floor is a share of the screen's density, not of a size that is smaller already.
  if (density > 0 && density < 1) s = std::max(s, std::min(1.0f, std::clamp(minScale, 0.25f, 1.0f) / density));
  auto side = [s](int pixels) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * s))); };
  return {side(width), side(height)};
}

void SceneTarget::Reset() {
  smoothed_ = 0;
  scale_ = 1;
  fullSizeSeconds_ = 0;
  scaledFrames_ = probeFrames_ = 0;
  holdFrames_ = kJudgeFrames;
  scaledSeconds_ = 0;
  resumeScale_ = 1;
  nextHoldFrames_ = nextProbeFrames_ = kFirstWaitFrames;
}

}  // namespace engine
