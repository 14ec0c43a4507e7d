/*
 * Blends keyframe clips into one pose and writes it to the transforms of an object and its
 * descendants. Play, CrossFade and PlayQueued set up times, weights and fades; the pose itself
 * changes when the animation system calls Advance, or on Sample. Advance moves times and weights,
 * applies the pose, then stops finished states and starts the next queued clip. ApplyPose sums the
 * weighted tracks into bones shared by all states. states_ and names_ run in parallel, so an index
 * into one fits the other.
 */
#include "engine/animation/Animation.h"

#include <algorithm>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

AnimationState* Animation::AddClip(AnimationClipPtr newClip, std::string name) {
  if (!newClip) {
    Log::Warning("Animation on \"" + gameObject()->name() + "\": a null clip was not added.");
    return nullptr;
  }
  if (name.empty()) name = newClip->name;
  // Bound when first shown, so a rig may get its parts after its clips.
  auto state = std::make_unique<AnimationState>(name, std::move(newClip));
  AnimationState* raw = state.get();
  if (const int at = IndexOf(name); at >= 0) {
    // Replacing a clip destroys its old state, so pointers returned earlier for this name must not
    // be used again. The index stays the same, which keeps callers' hints right.
    states_[static_cast<size_t>(at)] = std::move(state);
  } else {
    states_.push_back(std::move(state));
    names_.push_back(std::move(name));
  }
  return raw;
}

void Animation::Bind(AnimationState& state) {
  state.bound_ = true;
  state.boneOfTrack_.clear();
  for (const TransformTrack& track : state.clip().tracks) {
    Transform* target = track.target.empty() ? transform() : transform()->FindDeep(track.target);
    if (!target) {
      Log::WarningOnce("anim-missing-bone-" + std::to_string(slot()) + "-" + track.target,
                       "Clip \"" + state.name() + "\" on \"" + gameObject()->name() + "\" names \"" + track.target +
                           "\", which is not among its descendants; that track is ignored.");
      // The -1 keeps boneOfTrack_ in step with the clip's tracks, which ApplyPose walks by the
      // same index.
      state.boneOfTrack_.push_back(-1);
      continue;
    }
    // States that move the same transform share one bone, which is what lets them blend. Indices
    // are kept rather than pointers because bones_ may reallocate as it grows.
    auto it = std::find_if(bones_.begin(), bones_.end(), [&](const Bone& b) { return b.transform.Get() == target; });
    if (it == bones_.end()) {
      bones_.push_back({target, vec3(0), vec4(0), vec3(0), 0, 0, 0});
      it = bones_.end() - 1;
    }
    state.boneOfTrack_.push_back(static_cast<int>(it - bones_.begin()));
  }
}

int Animation::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

AnimationState* Animation::GetState(std::string_view name) {
  const int at = IndexOf(name);
  return at < 0 ? nullptr : states_[static_cast<size_t>(at)].get();
}

AnimationState* Animation::GetState(std::string_view name, int& hint) {
  // A stale or out-of-range hint, such as an initial -1, costs one search and is then corrected.
  if (hint < 0 || hint >= static_cast<int>(names_.size()) || names_[static_cast<size_t>(hint)] != name) {
    hint = IndexOf(name);
  }
  return hint < 0 ? nullptr : states_[static_cast<size_t>(hint)].get();
}

AnimationState* Animation::FindOrLog(std::string_view name, const char* operation) {
  AnimationState* state = GetState(name);
  if (!state) {
    Log::WarningOnce("anim-unknown-" + std::to_string(slot()) + "-" + std::string(name),
                     std::string(operation) + ": \"" + gameObject()->name() + "\" has no clip \"" + std::string(name) +
                         "\"; nothing changes.");
  }
  return state;
}

void Animation::StopState(AnimationState& state) {
  state.enabled = false;
  state.weight = 0;
  state.time = 0;
  state.fadeSpeed_ = 0;
}

bool Animation::Play() {
  if (clip) {
    // A state already listed under this name is kept, even if it holds another clip.
    if (!GetState(clip->name)) AddClip(clip);
    return Play(clip->name);
  }
  if (!states_.empty()) return Play(states_.front()->name());
  return false;
}

// Time is left alone for the chosen clip: one already playing carries on from where it is, while
// one stopped earlier begins at 0, where StopState put it, unless its time was set since.
bool Animation::Play(std::string_view name) {
  AnimationState* state = FindOrLog(name, "Play");
  if (!state) return false;
  for (auto& s : states_) {
    if (s.get() != state) StopState(*s);
  }
  state->enabled = true;
  state->weight = 1;
  state->fadeTarget_ = 1;
  state->fadeSpeed_ = 0;
  return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
  AnimationState* state = FindOrLog(name, "CrossFade");
  if (!state) return;
  // NaN and infinity fall back to the default too; a default of 0 or less then switches at once.
  if (fadeLength < 0 || !math::IsFinite(fadeLength)) fadeLength = defaultFadeLength;
  if (fadeLength <= 0) {
    Play(name);
    return;
  }
  // The rate is for a full change of weight: a 0.5 s fade gives 2 per second, so a state at weight
  // 0.4 is gone after 0.2 s.
  const float rate = 1.0f / fadeLength;
  for (auto& s : states_) {
    if (s.get() == state || !s->enabled) continue;
    s->fadeTarget_ = 0;
    s->fadeSpeed_ = rate;
  }
  // A state still fading out keeps its weight and time and rises from there, so the pose does not
  // jump.
  if (!state->enabled) {
    state->enabled = true;
    state->weight = 0;
  }
  state->fadeTarget_ = 1;
  state->fadeSpeed_ = rate;
}

void Animation::PlayQueued(std::string_view name) {
  if (!FindOrLog(name, "PlayQueued")) return;
  if (!IsPlaying()) {
    Play(name);
  } else {
    queue_.emplace_back(name);
  }
}

void Animation::Stop() {
  for (auto& s : states_) StopState(*s);
  queue_.clear();
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = GetState(name)) StopState(*s);
}

bool Animation::IsPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
  const int at = IndexOf(name);
  return at >= 0 && states_[static_cast<size_t>(at)]->enabled;
}

void Animation::Sample() { ApplyPose(); }

bool Animation::ShouldAnimate() {
  if (animateWhenNotVisible || !RenderSystem::Find()) return true;
  // Collected once: a renderer added below the object later is not asked.
  if (!renderersFound_) {
    std::vector<Renderer*> found;
    gameObject()->GetComponentsInChildren<Renderer>(found, true);
    for (Renderer* r : found) renderers_.emplace_back(r);
    renderersFound_ = true;
  }
  if (renderers_.empty()) return true;
  return std::any_of(renderers_.begin(), renderers_.end(), [](const Handle<Renderer>& r) {
    const Renderer* renderer = r.Get();
    return renderer && renderer->isActiveAndEnabled() && renderer->isVisible();
  });
}

void Animation::PrefetchChecks() const {
  for (const auto& s : states_) __builtin_prefetch(&s->enabled);
  for (const Handle<Renderer>& r : renderers_) PrefetchObject(r.Peek());
}

void Animation::Advance(float dt) {
  bool anyEnded = false;
  for (auto& s : states_) {
    AnimationState& state = *s;
    if (!state.enabled) continue;
    state.time += dt * state.speed;
    if (state.fadeSpeed_ > 0) {
      const float step = state.fadeSpeed_ * dt;
      // Clamping to the target lets the equality test below succeed and end the fade: from 0.95, a
      // step of 0.1 towards 1 gives 1, not 1.05.
      if (state.weight < state.fadeTarget_) {
        state.weight = std::min(state.weight + step, state.fadeTarget_);
      } else {
        state.weight = std::max(state.weight - step, state.fadeTarget_);
      }
      if (state.weight == state.fadeTarget_) state.fadeSpeed_ = 0;
    }
  }
  ApplyPose();
  // States that ended this frame were still shown at their last pose above.
  for (auto& s : states_) {
    AnimationState& state = *s;
    if (!state.enabled) continue;
    const bool faded = state.fadeTarget_ == 0 && state.weight <= 0;
    const bool once = state.effectiveWrapMode() == WrapMode::Once;
    // A clip played backwards ends at 0, so its time must be set above 0 beforehand or it stops on
    // the first step.
    const bool ended = once && (state.speed >= 0 ? state.time >= state.length() : state.time <= 0);
    if (faded || ended) {
      StopState(state);
      anyEnded = true;
    }
  }
  if (anyEnded && !queue_.empty() && !IsPlaying()) {
    // Copied because erase destroys the queue's string. This frame's pose is already applied, so
    // the next clip shows from the following step.
    const std::string next = queue_.front();
    queue_.erase(queue_.begin());
    Play(next);
  }
}

void Animation::ApplyPose() {
  // The bones are written last; asked for now, their fetches overlap the sampling.
  for (const Bone& b : bones_) PrefetchObject(b.transform.Peek());
  for (Bone& b : bones_) {
    b.position = vec3(0);
    b.rotation = vec4(0);
    b.scale = vec3(0);
    b.positionWeight = b.rotationWeight = b.scaleWeight = 0;
  }
  bool any = false;
  for (auto& s : states_) {
    AnimationState& state = *s;
    if (!state.enabled || state.weight <= 0) continue;
    // Binding may append bones after the reset above; they start with zero sums and need none. It
    // may also move bones_, so the reference b is taken only afterwards.
    if (!state.bound_) Bind(*s);
    const float w = state.weight;
    const float t = state.SampleTime();
    const auto& tracks = state.clip().tracks;
    for (size_t i = 0; i < tracks.size(); ++i) {
      const int boneIndex = state.boneOfTrack_[i];
      if (boneIndex < 0) continue;
      Bone& b = bones_[static_cast<size_t>(boneIndex)];
      const TransformTrack& track = tracks[i];
      if (!track.position.empty()) {
        b.position += SampleKeys(track.position, t, vec3(0)) * w;
        b.positionWeight += w;
      }
      if (!track.rotation.empty()) {
        quat q = SampleKeys(track.rotation, t, math::kIdentity);
        vec4 v(q.x, q.y, q.z, q.w);
        // Keep every added rotation in the same hemisphere, or opposite signs cancel out.
        if (glm::dot(v, b.rotation) < 0) v = -v;
        b.rotation += v * w;
        b.rotationWeight += w;
      }
      if (!track.scale.empty()) {
        b.scale += SampleKeys(track.scale, t, vec3(1)) * w;
        b.scaleWeight += w;
      }
      any = true;
    }
  }
  if (!any) return;
  for (Bone& b : bones_) {
    Transform* target = b.transform.Get();
    if (!target) continue;
    // Dividing by the summed weight makes weights relative: positions 2 and 6, each at weight
    // 0.25, sum to 2, and over 0.5 give 4. A clip fading in alone therefore shows its full pose at
    // once. A channel without keys leaves the transform's own value.
    if (b.positionWeight > 0) target->SetLocalPosition(b.position / b.positionWeight);
    // Only the direction of the summed rotation matters, so normalising replaces the division; the
    // dot test keeps a zero sum from being normalised.
    if (b.rotationWeight > 0 && glm::dot(b.rotation, b.rotation) > 0) {
      const vec4 n = glm::normalize(b.rotation);
      target->SetLocalRotation(quat(n.w, n.x, n.y, n.z));
    }
    if (b.scaleWeight > 0) target->SetLocalScale(b.scale / b.scaleWeight);
  }
}

void Animation::Start() {
  if (playAutomatically && clip && !IsPlaying()) Play();
}

void Animation::OnEnable() {
  if (AnimationSystem* s = AnimationSystem::Find()) s->Register(this);
}

void Animation::OnDisable() {
  if (AnimationSystem* s = AnimationSystem::Find()) s->Unregister(this);
}

}  // namespace engine
