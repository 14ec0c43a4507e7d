/*
 * Validates mass changes and joins or leaves the physics world as the component is enabled or
 * disabled.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::SetMass(float mass) {
  // The negated comparison also refuses NaN, which fails every ordering test.
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::WarningOnce("rigidbody-mass", "A rigid body's mass must be positive and finite; the change is ignored.");
    return;
  }
  mass_ = mass;
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->Remove(*this);
}

}  // namespace engine
