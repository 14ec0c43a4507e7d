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

  ~Rigidbody() override;
  void OnEnable() override;
  void OnDisable() override;

  // Rigid bodies enabled now (counted from before their enabling runs until they are disabled
  // or gone): with none, no collider needs to look up its hierarchy for one.
  static int enabledCount() { return enabledCount_; }

 private:
  friend class PhysicsWorld;
  void Count(bool on);

  float mass_ = 1;
  PhysicsWorld* world_ = nullptr;
  bool counted_ = false;
  static inline int enabledCount_ = 0;
};

}  // namespace engine
