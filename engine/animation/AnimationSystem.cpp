#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/IndexedList.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Time.h"

namespace engine {

AnimationSystem* AnimationSystem::Find() {
  Engine* engine = Engine::Current();
  return engine ? engine->GetSystem<AnimationSystem>() : nullptr;
}

int& AnimationSystem::ListedAt(Animation* a) { return a->listedAt_; }
void AnimationSystem::Register(Animation* animation) { AddIndexed(animations_, animation, ListedAt); }
void AnimationSystem::Unregister(Animation* animation) { RemoveIndexed(animations_, animation, ListedAt); }

void AnimationSystem::OnUpdate() {
  const float dt = Time::deltaTime();
  animated_ = 0;
  // Index loop: a clip ending may not add or remove animations, but be safe if it does. As
  // with the renderers, each animation is fetched well ahead, then what it points to.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < animations_.size(); ++i) {
    if (i + 2 * kAhead < animations_.size()) PrefetchObject(animations_[i + 2 * kAhead]);
    if (i + kAhead < animations_.size()) animations_[i + kAhead]->PrefetchChecks();
    Animation* a = animations_[i];
    if (!a->IsPlaying() || !a->ShouldAnimate()) continue;
    a->Advance(dt);
    ++animated_;
  }
}

}  // namespace engine
