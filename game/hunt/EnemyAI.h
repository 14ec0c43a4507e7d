#pragma once
// A simple chaser that steers by ray casts: it turns towards its target, runs forward, and
// turns away while rays to its sides meet objects tagged "Obstacles".
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/physics/Physics.h"

class EnemyAI : public engine::Behaviour {
 public:
  int range = 80;
  float speed = 10;
  bool isThereAnyThing = false;
  engine::Handle<engine::Transform> target;
  float rotationSpeed = 15;
  engine::RaycastHit hit;

  void Start() override;
  void Update() override;

 private:
  // Casts from `origin` along `direction`, then from `fallbackOrigin` along `fallbackDirection`
  // if the first missed; true when the ray that hit struck an obstacle.
  bool ObstacleAlong(const engine::vec3& origin, const engine::vec3& direction, const engine::vec3& fallbackOrigin,
                     const engine::vec3& fallbackDirection, float length);
};
