#pragma once
// The three kinds of free-roam animal, ready to place: each is an animal of the content
// library tagged "Animal" on the gaze layer (the reticle shows its name), with its gait kept in
// step with its ground speed.
//
//   navigating   a navigation agent, AnimalAI with the species' idle variations and its
//                lie-down, sleep, get-up sequence and their sounds, and the ground aligner
//   walker       AnimalMovement on "AnimalWalkableArea1": a rigid body and a trigger sphere
//   patroller    Animal on a closed route of waypoints
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

class Player;

namespace content {

inline constexpr int kAnimalLayer = 8;    // the layer the gaze ray sees
inline constexpr int kGroundLayer = 0;    // the terrain
inline constexpr int kObstacleLayer = 9;  // rocks, trunks and the fence

struct RoamWorld {
  Player* player = nullptr;
  engine::Transform* camera = nullptr;
  engine::Transform* area = nullptr;  // the navigating animal's walkable area
};

engine::GameObject* CreateNavigatingAnimal(std::string_view species, const engine::vec3& position, float heading,
                                           const RoamWorld& world);
engine::GameObject* CreateTerrainWalker(std::string_view species, const engine::vec3& position, float heading);
// Starts at the route's first waypoint; the route's children are its waypoints in order.
engine::GameObject* CreatePatroller(std::string_view species, engine::Transform* route);

}  // namespace content
