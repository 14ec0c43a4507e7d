#pragma once
// What the free-roam animals walk around: an invisible collider for every tree trunk and rock
// of the landscape within `radius` of the world origin, and the meadow fence as a rail of
// boxes between its posts (the gate left open). Each is tagged "Obstacles", cut out of the
// navigation mesh, and turned into a detectable object.
#include "engine/core/GameObject.h"

namespace content {

struct ObstacleSet {
  engine::GameObject* root = nullptr;
  int trees = 0;
  int rocks = 0;
  int fenceRails = 0;
};

ObstacleSet CreateObstacles(float radius);

}  // namespace content
