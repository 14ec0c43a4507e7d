/*
 * Samples keyframe tracks: Locate finds the segment around a time, and the two SampleKeys
 * overloads blend its ends, linearly for vectors and spherically for rotations. Everything here
 * relies on keys being sorted by time.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace engine {
namespace {

template <typename Key>
float LastTime(const std::vector<Key>& keys) {
  return keys.empty() ? 0.0f : keys.back().time;
}

// Index of the key at or before `time` and the blend factor towards the next one.
template <typename Key>
size_t Locate(const std::vector<Key>& keys, float time, float& t) {
  // With keys at 0, 1 and 3, time 2 finds the key at 3 and returns index 1 with t = 0.5. Times
  // outside the keys give t = 0 on the first or last key, which holds its value.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float v, const Key& k) { return v < k.time; });
  if (next == keys.begin()) {
    t = 0;
    return 0;
  }
  if (next == keys.end()) {
    t = 0;
    return keys.size() - 1;
  }
  const Key& a = *(next - 1);
  const float span = next->time - a.time;
  t = span > 0 ? (time - a.time) / span : 1.0f;
  return static_cast<size_t>(next - keys.begin()) - 1;
}

}  // namespace

void AnimationClip::RecalculateLength() {
  length = 0;
  for (const TransformTrack& track : tracks) {
    length = std::max({length, LastTime(track.position), LastTime(track.rotation), LastTime(track.scale)});
  }
}

vec3 SampleKeys(const std::vector<Vec3Key>& keys, float time, const vec3& fallback) {
  // Must precede Locate, whose result is used as an index without a further check.
  if (keys.empty()) return fallback;
  float t = 0;
  const size_t i = Locate(keys, time, t);
  if (t <= 0 || i + 1 >= keys.size()) return keys[i].value;
  return glm::mix(keys[i].value, keys[i + 1].value, t);
}

quat SampleKeys(const std::vector<QuatKey>& keys, float time, const quat& fallback) {
  if (keys.empty()) return fallback;
  float t = 0;
  const size_t i = Locate(keys, time, t);
  if (t <= 0 || i + 1 >= keys.size()) return keys[i].value;
  return math::SlerpUnclamped(keys[i].value, keys[i + 1].value, t);
}

}  // namespace engine
