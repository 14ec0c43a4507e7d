#pragma once
// The playing state of one clip on one Animation: its wrap mode, speed, time, weight and
// whether it is enabled (playing).
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

class AnimationState {
 public:
  AnimationState(std::string name, AnimationClipPtr clip);

  const std::string& name() const { return name_; }
  const AnimationClip& clip() const { return *clip_; }
  float length() const { return clip_->length; }

  WrapMode wrapMode;
  float speed = 1;
  float time = 0;
  float weight = 0;
  bool enabled = false;

  float normalizedTime() const { return length() > 0 ? time / length() : 0.0f; }
  // The time at which the clip is sampled, after wrapping.
  float SampleTime() const;
  WrapMode effectiveWrapMode() const;

 private:
  friend class Animation;
  std::string name_;
  AnimationClipPtr clip_;
  float fadeTarget_ = 1;
  float fadeSpeed_ = 0;         // weight per second towards fadeTarget_; 0 = no fade
  std::vector<int> boneOfTrack_;  // index into the Animation's bones, -1 when unbound
};

}  // namespace engine
