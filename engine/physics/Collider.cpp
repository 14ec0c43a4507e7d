/*
 * Connects a shape to the physics world: enabling adds it, disabling or destruction takes it out,
 * and changes to trigger state or geometry are passed on while world_ is set. The static helpers
 * clean up sizes and centres before they are used.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Takes out a collider deleted while still registered, so the world keeps no dangling pointer.
Collider::~Collider() {
  if (world_) world_->Remove(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (world_) world_->RefreshFilter(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // Spares the walk up the parents when no body is enabled.
  if (Rigidbody::enabledCount() == 0) return nullptr;
  for (const Transform* t = transform(); t; t = t->parent()) {
    // A disabled body does not end the search; an enabled one further up still owns the collider.
    if (Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>(); body && body->isActiveAndEnabled()) return body;
  }
  return nullptr;
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) {
    world->Add(*this);
  } else {
    Log::WarningOnce("physics-no-world",
                     "A collider was enabled without a PhysicsWorld in the engine; it takes no part in physics.");
  }
}

void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Collider::OnDestroy() {
  // Disabled just before, or earlier in the frame: its exits still wait for the next step,
  // which it will not see.
  PhysicsWorld* world = world_ ? world_ : gameObject()->scene()->engine()->GetSystem<PhysicsWorld>();
  if (world) world->EndContactsNow(*this);
}

vec3 Collider::shapeOrigin() const { return transform()->position(); }

quat Collider::shapeRotation() const { return transform()->rotation(); }

void Collider::ShapeChanged() {
  if (world_) world_->Rebuild(*this);
}

float Collider::Magnitude(float size, const char* what) {
  // Tested before the sign, since negating minus infinity would return infinity. So -2 gives 2,
  // while NaN and both infinities give 0. The key contains `what`, so each kind of size is logged
  // once.
  if (!std::isfinite(size)) {
    Log::WarningOnce(std::string("collider-nonfinite-") + what,
                     std::string("A collider was given a non-finite ") + what + "; it is taken as 0.");
    return 0;
  }
  if (size < 0) {
    Log::WarningOnce(std::string("collider-negative-") + what,
                     std::string("A collider was given a negative ") + what + "; its magnitude is used.");
    return -size;
  }
  return size;
}

bool Collider::Finite(const vec3& center) {
  if (math::IsFinite(center)) return true;
  Log::WarningOnce("collider-nonfinite-center", "A collider was given a non-finite centre; the change is ignored.");
  return false;
}

}  // namespace engine
