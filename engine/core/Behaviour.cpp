/*
 * Runs a behaviour's timed sequences on the scheduler of the engine its scene belongs to, with the
 * behaviour as their owner. When no such engine can be reached, starting logs an error and returns
 * an empty handle, while stopping does nothing.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Sequences belong to the engine that owns the behaviour's scene, not to whichever engine
// was made or stepped last.
CoroutineScheduler* SchedulerOf(const Behaviour& b) {
  const GameObject* o = b.gameObject();
  Engine* e = o && o->scene() ? o->scene()->engine() : nullptr;
  return e ? &e->coroutines() : nullptr;
}

}  // namespace

Behaviour::~Behaviour() {
  // The scheduler knows the owner by its address, so its sequences must end before that address
  // dies.
  if (CoroutineScheduler* s = SchedulerOf(*this)) s->StopAll(this);
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
  CoroutineScheduler* s = SchedulerOf(*this);
  if (!s) {
    Log::Error("A timed sequence was started with no engine running; it is dropped.");
    return {};
  }
  // gameObject() cannot be null here, since SchedulerOf went through it to find the engine.
  if (!gameObject()->activeInHierarchy() || gameObject()->isDestroying()) {
    Log::Warning("Timed sequence not started: object \"" + gameObject()->name() + "\" is inactive.");
    return {};
  }
  return s->Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(CoroutineHandle handle) {
  if (CoroutineScheduler* s = SchedulerOf(*this)) s->Stop(handle.id());
}

void Behaviour::StopAllCoroutines() {
  if (CoroutineScheduler* s = SchedulerOf(*this)) s->StopAll(this);
}

}  // namespace engine
