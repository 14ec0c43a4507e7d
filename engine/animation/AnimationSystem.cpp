/*
 * Keeps the list of registered animations and on each update advances those that are playing and
 * should be animated, counting them. The list holds raw pointers, so an animation must unregister
 * before it is destroyed.
 */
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
  // A clip ending may not add or remove animations, but the visit is safe if it does.
  VisitFetchingAhead(animations_, [](const Animation& a) { a.PrefetchChecks(); }, [&](Animation* a) {
    // A playing animation that is skipped keeps its time, fades and queue as they are, and goes on
    // from there once it is drawn again.
    if (!a->IsPlaying() || !a->ShouldAnimate()) return;
    a->Advance(dt);
    ++animated_;
  });
}

}  // namespace engine
