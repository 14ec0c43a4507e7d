#pragma once
// A curve of keys (time, value, in and out tangents) evaluated with cubic Hermite segments;
// before the first key it holds the first value, after the last the last value.
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends: slow out, slow in.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // 0 for a curve without keys; NaN times read as the first key.
  float Evaluate(float time) const;
  // Inserts in time order; returns the key's index (-1 for a NaN time, which is refused).
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
