#pragma once
// Every scene the game can load, by name, and the start of the game.
#include <string_view>

#include "engine/core/Engine.h"

namespace content {

// The scene the app opens first: the splash.
extern const char* const kFirstScene;

void RegisterScenes(engine::Engine& engine);
// The run's clock and audio manager, which live from the first scene on; made once.
void CreateRunServices(engine::Engine& engine);
// Registers the scenes and opens `scene`. Any scene but the first does the splash's start-up
// work first (the run's services, the stored settings). False when it cannot be opened.
bool StartGame(engine::Engine& engine, std::string_view scene = kFirstScene);

}  // namespace content
