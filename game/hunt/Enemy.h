#pragma once
// One predator of a hunt level, pooled in the scene. Released with Activate, it runs over the
// navigation mesh to the target, growls and bites within 8 m, hits the player once within 3 m
// and vanishes; shot to zero health it dies, scores, and leaves 3 s later.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {
class Animation;
class Collider;
class NavMeshAgent;
}  // namespace engine
class Player;

class Enemy : public engine::Behaviour {
 public:
  engine::Transform* thisTransform = nullptr;
  engine::Handle<Player> player;
  engine::Handle<engine::NavMeshAgent> agent;
  float speed = 2.0f;
  engine::vec3 targetPosition{0};
  static constexpr float dampingLook = 6.0f;
  engine::Handle<engine::Collider> thisCollider;
  engine::Handle<engine::Animation> anim;
  std::string walkPose = "run";
  std::string diePose = "death";
  std::string attackPose = "runBite";
  float walkAnimationSpeed = 1.0f;
  static constexpr float attackDistance = 8.0f;
  static constexpr float attackDistanceSquared = 64.0f;
  static constexpr float targetDistance = 3.0f;
  static constexpr float targetDistanceSquared = 9.0f;
  int health = 100;
  int damage = 100;
  bool isActive = false;
  bool isDead = false;
  engine::WaitForSeconds diedWaitForSeconds{3};

  void Activate(const engine::vec3& position, const engine::vec3& target, float speedValue, int damageValue);
  void Damage();
  void Deactivate();
  bool GetIsActive() const { return isActive; }
  bool GetIsDead() const { return isDead; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Coroutine Dead();
  engine::CoroutineHandle dead_;
  void Growl() const;
  void EnableParts(bool enabled);
};
