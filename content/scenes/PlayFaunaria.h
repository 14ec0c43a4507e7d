#pragma once
// The free-roam scene: the landscape with the fenced farm meadow and its sound area, the
// player (touch stick, gyroscope look, keys and gamepad on a desktop, the gaze reticle naming
// animals), navigating farm and wild animals in their walkable areas, terrain walkers on
// "AnimalWalkableArea1", two patrols on closed routes inside the meadow, and the trees, rocks
// and fence as obstacles. The navigation mesh is baked from the terrain and the obstacles when
// the scene loads, and reused when it loads again.
#include "engine/core/Scene.h"
#include "game/flow/SceneFlow.h"
#include "engine/math/Math.h"

namespace content {

inline constexpr const char* kPlayFaunaria = SceneFlow::kPlayFaunaria;

struct FaunariaLayout {
  static constexpr engine::vec2 kPlayerStart{14, 6};
  static constexpr float kPlayerHeading = 42;  // towards the meadow's gate
  // Walkable areas of the navigating animals: centre and full width and depth.
  static constexpr engine::vec2 kFarmCentre{62, 58};
  static constexpr float kFarmSize = 34;
  static constexpr engine::vec2 kPlainsCentre{0, 5};
  static constexpr float kPlainsSize = 64;
  static constexpr engine::vec2 kWestCentre{-55, 25};
  static constexpr float kWestSize = 50;
  // The terrain walkers' area, "AnimalWalkableArea1".
  static constexpr engine::vec2 kWalkerCentre{-25, -45};
  static constexpr float kWalkerSize = 40;
  static constexpr float kFarmSoundRadius = 33;
  static constexpr float kObstacleRadius = 100;
};

void BuildPlayFaunaria(engine::Scene& scene);

}  // namespace content
