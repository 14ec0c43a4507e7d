#pragma once
// The ground aligner of a navigating animal: while switched on (by AnimalAI only) it turns the
// body towards the next corner of its path and tilts it to the slope under it, easing there
// over about 0.2 s. The first time it is on it takes the turning over from the agent.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {
class NavMeshAgent;
}

class NavMeshRotation : public engine::Behaviour {
 public:
  static constexpr float kRayLength = 50;
  static constexpr float kEaseTime = 0.2f;
  // The ray starts this far above the body along its up axis, so a path point a little under
  // the ground still finds the ground below it.
  static constexpr float kRayLift = 1;

  engine::Transform* thisTransform = nullptr;
  engine::Handle<engine::NavMeshAgent> agent;
  engine::quat lookRotation{1, 0, 0, 0};
  int groundLayer = ~0;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  bool GroundNormal(const engine::vec3& origin, const engine::vec3& down, engine::vec3& normal) const;
};
