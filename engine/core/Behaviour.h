#pragma once
// A component with the per-frame steps and timed sequences.
#include "engine/core/Component.h"
#include <type_traits>

#include "engine/core/Coroutine.h"

namespace engine {

class Collider;

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  // Before the first frame in which the behaviour is active and enabled.
  virtual void Start() {}
  // Every physics step (fixed 0.02 s of game time).
  virtual void FixedUpdate() {}
  virtual void Update() {}
  // After every behaviour's Update of the frame.
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnApplicationQuit() {}

  // Runs `routine` up to its first wait, then resumes it from the frame loop. Refused (and
  // logged) when the object is not active. Stopped when the object is deactivated or
  // destroyed, not when the behaviour is merely disabled.
  CoroutineHandle StartCoroutine(Coroutine routine);
  void StopCoroutine(CoroutineHandle handle);
  void StopAllCoroutines();

 private:
  friend class Engine;
  // Index in the engine's fixed, update and late step lists; -1 where it has no such step.
  int stepAt_[3] = {-1, -1, -1};
};

// Bits of Component::steps_.
enum StepBits : uint8_t {
  kStepStart = 1 << 0,
  kStepFixedUpdate = 1 << 1,
  kStepUpdate = 1 << 2,
  kStepLateUpdate = 1 << 3,
  kFrameSteps = kStepStart | kStepFixedUpdate | kStepUpdate | kStepLateUpdate,
  kStepTriggerEnter = 1 << 4,
  kStepTriggerStay = 1 << 5,
  kStepTriggerExit = 1 << 6,
};

// Which steps and trigger calls `T` overrides: an inherited one has Behaviour's member type, an
// overridden one its own class's. Types that override nothing cost nothing per frame, and a
// trigger call skips the components that do not answer it.
template <typename T>
constexpr uint8_t StepsOf() {
  uint8_t steps = 0;
  if constexpr (std::is_base_of_v<Behaviour, T>) {
    using Step = void (Behaviour::*)();
    if (!std::is_same_v<decltype(&T::Start), Step>) steps |= kStepStart;
    if (!std::is_same_v<decltype(&T::FixedUpdate), Step>) steps |= kStepFixedUpdate;
    if (!std::is_same_v<decltype(&T::Update), Step>) steps |= kStepUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), Step>) steps |= kStepLateUpdate;
    using Trigger = void (Behaviour::*)(Collider&);
    if (!std::is_same_v<decltype(&T::OnTriggerEnter), Trigger>) steps |= kStepTriggerEnter;
    if (!std::is_same_v<decltype(&T::OnTriggerStay), Trigger>) steps |= kStepTriggerStay;
    if (!std::is_same_v<decltype(&T::OnTriggerExit), Trigger>) steps |= kStepTriggerExit;
  }
  return steps;
}

}  // namespace engine
