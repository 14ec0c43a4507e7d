#pragma once
// A clip player on the transform hierarchy. Clips are added by name; each has a state
// (AnimationState) with its wrap mode, speed, time and weight.
//
//   Play(name)          plays the clip at full weight and stops every other one
//   CrossFade(name, s)  fades the clip in and every other one out over s seconds
//   PlayQueued(name)    plays the clip once everything playing now has finished
//   Sample()            applies the current pose now, without advancing time
//
// Unless `animateWhenNotVisible` is set, an object none of whose renderers was drawn in the
// last frame is not animated. Unknown clip names are logged once and change nothing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {

class Renderer;

class Animation : public Behaviour {
 public:
  static constexpr float kDefaultFadeLength = 0.3f;

  AnimationClipPtr clip;  // played on enable when `playAutomatically`
  bool playAutomatically = true;
  bool animateWhenNotVisible = false;
  float defaultFadeLength = kDefaultFadeLength;

  // Adds (or replaces) the clip under `name` (its own name when empty).
  AnimationState* AddClip(AnimationClipPtr clip, std::string name = {});
  AnimationState* GetState(std::string_view name);
  // The same, trying the state at `hint` first and leaving there the index `name` was found
  // at: for a caller that asks for the same name every frame. States keep their places.
  AnimationState* GetState(std::string_view name, int& hint);
  AnimationState* operator[](std::string_view name) { return GetState(name); }
  const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }

  bool Play();
  bool Play(std::string_view name);
  // A negative fade uses `defaultFadeLength`.
  void CrossFade(std::string_view name, float fadeLength = -1);
  void PlayQueued(std::string_view name);
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;
  void Sample();

  // Advances every playing state by `dt` and applies the pose (the animation system calls it).
  void Advance(float dt);
  // Whether the object is drawn (or is to be animated anyway).
  bool ShouldAnimate();
  // Asks memory for what IsPlaying and ShouldAnimate read, a few animations ahead.
  void PrefetchChecks() const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;
  struct Bone {
    Handle<Transform> transform;
    vec3 position;
    vec4 rotation;
    vec3 scale;
    float positionWeight, rotationWeight, scaleWeight;
  };
  int IndexOf(std::string_view name) const;  // -1 when there is no such clip
  AnimationState* FindOrLog(std::string_view name, const char* operation);
  void Bind(AnimationState& state);
  void StopState(AnimationState& state);
  void ApplyPose();

  std::vector<std::unique_ptr<AnimationState>> states_;
  // The states' names side by side: a look-up by name, made for every animal at each of its
  // decisions, reads one block instead of every state.
  std::vector<std::string> names_;
  std::vector<std::string> queue_;
  std::vector<Bone> bones_;
  std::vector<Handle<Renderer>> renderers_;
  bool renderersFound_ = false;
  int listedAt_ = -1;  // index in the animation system's list while registered
};

}  // namespace engine
