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
  s_.smoothed = s_.smoothed <= 0 ? seconds : s_.smoothed + (seconds - s_.smoothed) * kSmoothing;
  const double budget = budgetSeconds > 0 ? budgetSeconds : 1.0 / 60;
  const double load = s_.smoothed / budget;
  const float full = Clamped(1);
  if (s_.probeFrames > 0) {
    // At full size to see what it costs now: stay if it is no dearer than the scale was.
    if (--s_.probeFrames == 0 && s_.smoothed > s_.scaledSeconds) {
      s_.scale = s_.resumeScale;
      s_.scaledFrames = kJudgeFrames;  // judged already
      s_.nextProbeFrames = std::min(2 * s_.nextProbeFrames, kMaxWaitFrames);
    }
    return;
  }
  if (s_.scale >= full) {
    s_.fullSizeSeconds = s_.smoothed;
    s_.scaledFrames = 0;
    if (s_.holdFrames > 0) {
      --s_.holdFrames;
      return;
    }
  } else if (++s_.scaledFrames == kJudgeFrames) {
    if (s_.smoothed >= s_.fullSizeSeconds) {
      s_.scale = full;
      s_.holdFrames = s_.nextHoldFrames;
      s_.nextHoldFrames = std::min(2 * s_.nextHoldFrames, kMaxWaitFrames);
      return;
    }
    s_.nextHoldFrames = s_.nextProbeFrames = kFirstWaitFrames;
  } else if (s_.scaledFrames >= kJudgeFrames + s_.nextProbeFrames && load <= kLate) {
    // The scale holds, but full size may cost no more now that the load is lighter.
    s_.resumeScale = s_.scale;
    s_.scaledSeconds = s_.smoothed;
    s_.scale = full;
    s_.probeFrames = kJudgeFrames;
    return;
  }
  if (load > kLate) {
    s_.scale -= std::clamp(static_cast<float>(load - 1) * 0.25f, kMinStepDown, kMaxStepDown);
  } else if (load < kRoom) {
    s_.scale += kStepUp;
  }
  s_.scale = Clamped(s_.scale);
}

float SceneTarget::scale() const { return dynamic ? Clamped(s_.scale) : 1.0f; }

glm::ivec2 SceneTarget::SizeFor(int width, int height, float density) const {
  float s = scale();
  // The floor is a share of the screen's density, not of a size that is smaller already.
  if (density > 0 && density < 1) s = std::max(s, std::min(1.0f, std::clamp(minScale, 0.25f, 1.0f) / density));
  auto side = [s](int pixels) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * s))); };
  return {side(width), side(height)};
}

void SceneTarget::Reset() { s_ = {}; }

}  // namespace engine
