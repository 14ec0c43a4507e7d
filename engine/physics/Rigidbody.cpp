/*
 * Keeps a body's mass positive and finite and mirrors its enabled state in a shared count, which
 * rises before the world is given the body and falls after the world has let it go.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::SetMass(float mass) {
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::WarningOnce("rigidbody-mass", "A rigid body's mass must be positive and finite; the change is ignored.");
    return;
  }
  mass_ = mass;
}

Rigidbody::~Rigidbody() { Count(false); }

void Rigidbody::Count(bool on) {
  // A repeated call changes nothing, so destruction after OnDisable does not subtract twice.
  if (counted_ == on) return;
  counted_ = on;
  enabledCount_ += on ? 1 : -1;
}

void Rigidbody::OnEnable() {
  Count(true);  // first: adding it rebuilds colliders, which look for it
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->Remove(*this);
  Count(false);
}

}  // namespace engine
