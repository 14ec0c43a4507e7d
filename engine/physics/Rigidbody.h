#pragma once
// A body the physics step moves by its own velocity only (no gravity, no forces): its
// colliders (on its object and children) are pushed out of the colliders they overlap, and
// its velocity loses the part that drives into them. A kinematic body is not moved at all
// and pushes bodies out of itself. Two bodies share the push by inverse mass.
// A non-finite velocity or a mass that is not positive is ignored (logged once).
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class PhysicsWorld;

class Rigidbody final : public Component {
 public:
  bool isKinematic = false;
  bool freezeRotation = false;
  vec3 velocity{0};
  vec3 angularVelocity{0};  // radians per second about world axes

  float mass() const { return mass_; }
  void SetMass(float mass);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  float mass_ = 1;
  PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
