#pragma once
// A patrolling animal: walks in straight lines from waypoint to waypoint of its route at a
// constant speed, turning smoothly towards the next, waits `duration` at each, and starts
// again at the first after the last while `loop` is set. The route is the direct children of
// `wayPoints` in hierarchy order. No navigation and no physics.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

class Animal : public engine::Behaviour {
 public:
  engine::Transform* thisTransform = nullptr;
  engine::Handle<engine::Transform> wayPoints;
  std::vector<engine::Handle<engine::Transform>> waypoint;
  float speed = 3;
  bool loop = true;
  float dampingLook = 6;
  float duration = 0;
  float currentTime = 0;
  int currentWaypoint = 0;

  static constexpr float kArrivalDistance = 0.2f;

  void Patrol();
  // The descendants of `wayPoints` sorted by numeric name.
  std::vector<engine::Transform*> GetWayPointTransforms() const;

  void Awake() override;
  void LateUpdate() override;
};
