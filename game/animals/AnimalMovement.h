#pragma once
// A terrain-walking animal: no navigation agent. Every frame it decides (by a count of frames),
// eases its forward speed and its turn, steers towards a random point of the shared walkable
// area "AnimalWalkableArea1" (or away from an obstacle it touches), and walks a fixed step per
// frame, so its ground speed follows the frame rate. After the frame's updates it is glued to
// the terrain, tilted towards the slope and shifted back when it leans past 25 degrees; its
// rigid body's velocity is cleared so physics only resolves contacts.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include <string>

#include "engine/math/Math.h"

namespace engine {
class Animation;
class Rigidbody;
}  // namespace engine

class AnimalMovement : public engine::Behaviour {
 public:
  static constexpr const char* kWalkableAreaName = "AnimalWalkableArea1";
  static constexpr float kArrivalDistance = 10;
  static constexpr float kMinDestinationDistance = 20;
  static constexpr float kLeanLimit = 25;
  // Draws of a destination before the search gives up and the animal stands.
  static constexpr int kMaxDestinationDraws = 64;
  // How far ahead of the body the avoidance direction places the aim point.
  static constexpr float kAvoidanceLookAhead = 5;

  engine::Transform* thisTransform = nullptr;
  engine::Handle<engine::Rigidbody> thisRigidbody;
  float scale = 1;
  float speed = 0.25f;
  int terrainLayerMask = ~0;
  float velocityZ = 0;
  float angle = 0;
  engine::vec3 targetPosition{0};
  engine::Handle<engine::Transform> animalWalkableArea;
  engine::Handle<engine::Animation> anim;
  std::string runPose = "walk";
  std::string idlePose = "idle";
  int timeThink = 0;
  int state = 0;
  engine::vec3 collisionDir{0};

  // Draws a new destination; false (and the animal stands) when there is no area or no point
  // of it is farther than 20 after a bounded number of draws.
  bool GotoNextPoint();

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The signed angle from `e` to 0 in (-180, 180].
  static float SignedToZero(float e);

 private:
  void Avoid(engine::Collider& other);
  engine::vec3 AimPoint() const;
  void Balance(float dt);
};
