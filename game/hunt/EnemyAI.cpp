/*
 * Turns towards the target, steps forward, then casts rays that set isThereAnyThing for the next
 * frame. Rays ahead raise the flag and turn the body, and rays to the sides clear it; while it is
 * up, the pull towards the target is off, so the two turns do not work against each other.
 */
#include "game/hunt/EnemyAI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

using engine::vec3;

void EnemyAI::Start() {
  // Values given to these fields before Start are overwritten here.
  range = 80;
  speed = 10;
  rotationSpeed = 15;
}

bool EnemyAI::ObstacleAlong(const vec3& origin, const vec3& direction, const vec3& fallbackOrigin,
                            const vec3& fallbackDirection, float length) {
  const bool found = engine::Physics::Raycast(origin, direction, hit, length) ||
                     engine::Physics::Raycast(fallbackOrigin, fallbackDirection, hit, length);
  // The fallback is cast only when the first ray meets nothing, so a first hit on an untagged
  // object ends the search with false.
  return found && hit.collider && hit.collider->gameObject()->CompareTag("Obstacles");
}

void EnemyAI::Update() {
  engine::Transform* self = transform();
  const float dt = engine::Time::deltaTime();
  if (!isThereAnyThing && target) {
    self->SetRotation(engine::math::Slerp(self->rotation(),
                                          engine::math::LookRotation(target->position() - self->position()), dt));
  }
  self->Translate(engine::math::kForward * speed * dt, engine::Space::Self);

  const vec3 p = self->position();
  const vec3 forward = self->forward();
  const vec3 right = self->right();
  if (ObstacleAlong(p + right * 7.0f, forward, p - right * 7.0f, forward, static_cast<float>(range))) {
    isThereAnyThing = true;
    self->Rotate(engine::math::kUp, rotationSpeed * dt, engine::Space::Self);
  }
  // Cast from 4 units back, so an obstacle found beside this point is one the body is already
  // passing.
  const vec3 behind = p - forward * 4.0f;
  if (ObstacleAlong(behind, right, behind, -right, 10.0f)) isThereAnyThing = false;
}
