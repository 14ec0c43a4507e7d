#pragma once
// Every scene the game can load, by name.
#include "engine/core/Engine.h"

namespace content {

// The scene the app opens first.
inline constexpr const char* kFirstScene = "PlayQuarrymark";

void RegisterScenes(engine::Engine& engine);

}  // namespace content
