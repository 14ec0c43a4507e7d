#pragma once
// The player's body in both play scenes: walking by mode and controller, the shot request
// (blood at the hit point and the gun), damage by level, healing from pickups, and slowing
// down while touching an animal. Carries the audio manager's object along.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {
class CharacterController;
class Collider;
class ParticleSystem;
}  // namespace engine
class PlayerGun;

class Player : public engine::Behaviour {
 public:
  engine::Transform* thisTransform = nullptr;
  engine::Handle<engine::Transform> vrCamera;
  engine::Handle<engine::Transform> vrCameraContainer;
  engine::Handle<engine::CharacterController> characterController;
  engine::vec3 thisPosition{0};
  bool isSlowWalk = false;
  bool isAutoWalk = true;
  engine::Handle<PlayerGun> playerGun;
  engine::Handle<engine::Transform> bloodImpact;
  engine::Handle<engine::ParticleSystem> bloodImpactParticle;
  bool isShooting = true;
  engine::Handle<engine::Transform> audioManagerTransform;

  void Shoot(const engine::vec3& v3, bool isDead, bool showBlood);
  void Damage();
  void AddHealth();
  void SetIsShooting(bool value) { isShooting = value; }
  engine::vec3 GetPosition() const { return thisPosition; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void Move();
  // The camera's local direction (h right, v forward) in world axes, pitch included.
  engine::vec3 CameraDirection(float h, float v) const;
  void SimpleMove(const engine::vec3& velocity);
  bool CanWalk() const { return isAutoWalk && !isSlowWalk; }
};
