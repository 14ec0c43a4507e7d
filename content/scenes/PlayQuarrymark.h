#pragma once
// The hunt scene: the landscape, the player rig, the level-choice canvas with its locks, the
// pooled predators of the eight levels, spawn points around the player, the health pickups,
// the first enemy on its patrol, and the end panel.
#include "engine/core/Scene.h"
#include "game/flow/SceneFlow.h"

namespace content {

inline constexpr const char* kPlayQuarrymark = SceneFlow::kPlayQuarrymark;
inline constexpr int kEnemiesPerLevel = 8;

void BuildPlayQuarrymark(engine::Scene& scene);

}  // namespace content
