#pragma once
// The collision world on Bullet. Add it to the engine (`engine.AddSystem<PhysicsWorld>()`);
// colliders and bodies find it themselves. Each physics step it moves the rigid bodies by
// their velocities, pushes them out of what they overlap, and then delivers trigger calls:
// enter on the first step two colliders touch, stay on each further step, exit on the first
// step they no longer do, or after one of them was disabled or its object deactivated; when
// one is destroyed, the other side gets its exit at once, as the destroyed one is freed at the
// end of the frame. Calls go to both objects (and to the rigid body's object when that is
// another one), never to objects being destroyed. Pairs of
// two triggers, and parts of one thing (colliders of one object, of an object and its
// descendants, or of one rigid body), report nothing.
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/physics/Physics.h"

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;

class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The current engine's world, or null.
  static PhysicsWorld* Current();

  void OnPhysicsStep(float fixedDeltaTime) override;
  bool Raycast(const vec3& origin, const vec3& direction, RaycastHit& hit, float maxDistance,
               int layerMask, QueryTriggerInteraction triggers);
  // Brings Bullet up to date with every transform that moved.
  void SyncTransforms();

  int colliderCount() const;
  int contactCount() const;  // touching trigger pairs

  // Bookkeeping for the components.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  // For a collider being destroyed: removes it and delivers its exits now.
  void EndContactsNow(Collider& collider);
  void Rebuild(Collider& collider);
  void RefreshFilter(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  // Moves the controller's capsule by `motion`; returns CharacterController::CollisionFlags.
  int MoveCharacter(CharacterController& controller, const vec3& motion);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
