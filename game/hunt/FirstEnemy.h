#pragma once
// The single introductory target of level 1: it walks a loop of waypoints with pauses, never
// attacks, and holds back the level's waves until it is shot.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class Animation;
class CapsuleCollider;
class CharacterController;
}  // namespace engine

class FirstEnemy : public engine::Behaviour {
 public:
  engine::Transform* thisTransform = nullptr;
  engine::Handle<engine::GameObject> wayPoints;
  std::vector<engine::Handle<engine::Transform>> waypoint;
  float speed = 1.0f;
  bool loop = true;
  float dampingLook = 6.0f;
  float duration = 0;
  float currentTime = 0;
  int currentWaypoint = 0;
  engine::Handle<engine::Animation> anim;
  std::string idlePose = "idle1";
  std::string walkPose = "run";
  std::string diePose = "death";
  float walkAnimationSpeed = 1.0f;
  engine::Handle<engine::CapsuleCollider> thisCollider;
  bool isDead = false;

  void Damage();
  void Deactivate();
  bool GetIsDead() const { return isDead; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Patrol();
  engine::Coroutine StartGameLevel();
  engine::Handle<engine::CharacterController> controller_;
};
