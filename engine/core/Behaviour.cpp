#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Behaviour::~Behaviour() {
  if (CoroutineScheduler* s = CoroutineScheduler::Current()) s->StopAll(this);
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
  CoroutineScheduler* s = CoroutineScheduler::Current();
  if (!s) {
    Log::Error("A timed sequence was started with no engine running; it is dropped.");
    return {};
  }
  if (!gameObject()->activeInHierarchy() || gameObject()->isDestroying()) {
    Log::Warning("Timed sequence not started: object \"" + gameObject()->name() + "\" is inactive.");
    return {};
  }
  return s->Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(CoroutineHandle handle) {
  if (CoroutineScheduler* s = CoroutineScheduler::Current()) s->Stop(handle.id());
}

void Behaviour::StopAllCoroutines() {
  if (CoroutineScheduler* s = CoroutineScheduler::Current()) s->StopAll(this);
}

}  // namespace engine
