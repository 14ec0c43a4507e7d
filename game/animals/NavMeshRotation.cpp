/*
 * Each physics step finds the ground normal under the body, combines it with the heading to the
 * agent's steering target, and eases the rotation there. lookRotation outlives the step, so
 * without ground or a usable heading the body keeps easing towards the last good rotation.
 */
#include "game/animals/NavMeshRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Terrain.h"

namespace math = engine::math;

void NavMeshRotation::Awake() {
  thisTransform = transform();
  agent = GetComponent<engine::NavMeshAgent>();
}

void NavMeshRotation::Start() {
  if (engine::NavMeshAgent* a = agent.Get()) a->updateRotation = false;
  lookRotation = thisTransform->rotation();
}

bool NavMeshRotation::GroundNormal(const engine::vec3& origin, const engine::vec3& down, engine::vec3& normal) const {
  const float length = kRayLength + kRayLift;
  // When the ground layers hold the terrain alone, the terrain answers by itself, without
  // bringing every collider of the world up to date first (a ray per moving animal per step).
  const engine::Terrain* terrain = engine::Terrain::activeTerrain();
  // The mask must equal the terrain's single layer bit, such as 256 for layer 8; one more layer in
  // it sends the query to physics.
  if (terrain && groundLayer == (1 << terrain->gameObject()->layer())) {
    float distance;
    return terrain->Raycast(origin, down, length, distance, normal);
  }
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(origin, down, hit, length, groundLayer)) return false;
  normal = hit.normal;
  return true;
}

void NavMeshRotation::FixedUpdate() {
  const engine::vec3 position = thisTransform->position();
  const engine::vec3 up = thisTransform->up();
  engine::vec3 normal;
  if (GroundNormal(position + up * kRayLift, -up, normal)) {
    engine::NavMeshAgent* a = agent.Get();
    engine::vec3 p = (a ? a->steeringTarget() : position) - position;
    p.y = 0;
    if (math::Magnitude(p) > 0.1f && math::Magnitude(normal) > 0.1f) {
      // The right-hand factor acts first: face along the level heading, then tilt from upright to
      // the normal.
      lookRotation = math::FromToRotation(math::kUp, normal) * math::LookRotation(p, math::kUp);
    }
  }
  // At a step of 0.02 s this covers a tenth of the remaining turn.
  thisTransform->SetRotation(math::Slerp(thisTransform->rotation(), lookRotation, engine::Time::fixedDeltaTime() / kEaseTime));
}
