#include "game/animals/NavMeshRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Physics.h"

namespace math = engine::math;

void NavMeshRotation::Awake() {
  thisTransform = transform();
  agent = GetComponent<engine::NavMeshAgent>();
}

void NavMeshRotation::Start() {
  if (engine::NavMeshAgent* a = agent.Get()) a->updateRotation = false;
  lookRotation = thisTransform->rotation();
}

void NavMeshRotation::FixedUpdate() {
  const engine::vec3 position = thisTransform->position();
  const engine::vec3 up = thisTransform->up();
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(position + up * kRayLift, -up, hit, kRayLength + kRayLift, groundLayer)) {
    engine::NavMeshAgent* a = agent.Get();
    engine::vec3 p = (a ? a->steeringTarget() : position) - position;
    p.y = 0;
    if (math::Magnitude(p) > 0.1f && math::Magnitude(hit.normal) > 0.1f) {
      lookRotation = math::FromToRotation(math::kUp, hit.normal) * math::LookRotation(p, math::kUp);
    }
  }
  thisTransform->SetRotation(math::Slerp(thisTransform->rotation(), lookRotation, engine::Time::fixedDeltaTime() / kEaseTime));
}
