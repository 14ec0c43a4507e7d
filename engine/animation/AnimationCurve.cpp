/*
 * Keeps keys sorted as they are added and evaluates the cubic segment around a time. The
 * constructor and both factories go through AddKey, so the order holds however the keys are
 * listed.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
  for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return {{t0, v0, 0, slope}, {t1, v1, slope, 0}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) { return {{t0, v0, 0, 0}, {t1, v1, 0, 0}}; }

int AnimationCurve::AddKey(const Keyframe& key) {
  if (std::isnan(key.time)) {
    Log::WarningOnce("curve-nan-key", "An animation curve key with a NaN time was refused.");
    return -1;
  }
  // A key with an equal time goes after the existing one. Two inner keys at time 1 with values 0
  // and 5 make a step: the curve reads 5 from time 1 on.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  const auto index = it - keys_.begin();  // before the insert, which may reallocate
  keys_.insert(it, key);
  return static_cast<int>(index);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // NaN needs its own test: it fails both comparisons, and the search below would then return
  // end().
  if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  const float s = (time - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are value per unit of time, so dt scales them to the segment. Linear from (0, 0) to
  // (2, 4) at time 1 gives 0.5 + 2 - 0.5 = 2.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
