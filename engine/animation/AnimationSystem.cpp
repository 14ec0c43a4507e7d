/*
 * Holds the enabled animations, which register and unregister themselves, and advances them each
 * frame by the frame's delta time.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

AnimationSystem* AnimationSystem::Find() {
  Engine* engine = Engine::Current();
  return engine ? engine->GetSystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::Register(Animation* animation) {
  // A second entry would advance the animation twice per frame.
  if (std::find(animations_.begin(), animations_.end(), animation) == animations_.end()) animations_.push_back(animation);
}

void AnimationSystem::Unregister(Animation* animation) {
  auto it = std::find(animations_.begin(), animations_.end(), animation);
  if (it != animations_.end()) animations_.erase(it);
}

void AnimationSystem::OnUpdate() {
  const float dt = Time::deltaTime();
  animated_ = 0;
  // Index loop: a clip ending may not add or remove animations, but be safe if it does.
  for (size_t i = 0; i < animations_.size(); ++i) {
    Animation* a = animations_[i];
    // A skipped animation's time stands still, so one that was out of view continues where it
    // stopped.
    if (!a->IsPlaying() || !a->ShouldAnimate()) continue;
    a->Advance(dt);
    ++animated_;
  }
}

}  // namespace engine
