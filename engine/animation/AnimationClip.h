#pragma once
// A clip as plain data: keyframe tracks of local position, rotation and scale, each track on
// a descendant named `target` of the animated object ("" is the object itself). Keys are in
// time order; values between keys are interpolated (rotations spherically). A track whose
// target does not exist is ignored (logged once). `length` is the last key's time unless set.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class WrapMode {
  Default,       // the clip's own mode (on a clip: Once)
  Once,          // plays to the end, then stops
  Loop,          // starts again at the end
  PingPong,      // runs back and forth
  ClampForever,  // holds the last pose and keeps playing
};

struct Vec3Key {
  float time;
  vec3 value;
};

struct QuatKey {
  float time;
  quat value;
};

struct TransformTrack {
  std::string target;
  std::vector<Vec3Key> position;
  std::vector<QuatKey> rotation;
  std::vector<Vec3Key> scale;
};

struct AnimationClip {
  std::string name;
  float length = 0;
  WrapMode wrapMode = WrapMode::Once;
  std::vector<TransformTrack> tracks;

  // Sets `length` to the time of the last key of any track.
  void RecalculateLength();
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

// A track's value at `time` (clamped to its keys); `fallback` when it has none.
vec3 SampleKeys(const std::vector<Vec3Key>& keys, float time, const vec3& fallback);
quat SampleKeys(const std::vector<QuatKey>& keys, float time, const quat& fallback);

}  // namespace engine
