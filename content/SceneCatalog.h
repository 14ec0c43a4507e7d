#pragma once
// Every scene the game can load, by name, and the start of the game.
#include <cstdint>
#include <string_view>

#include "engine/core/Engine.h"
#include "game/core/Enums.h"

namespace content {

// The scene the app opens first: the splash.
extern const char* const kFirstScene;

void RegisterScenes(engine::Engine& engine);
// Puts what the game keeps process-wide (its globals, the clocks that outlive scenes, the
// shared random stream) back to a new run's start, so runs in one process (tests, soak rounds)
// play alike whatever ran before them.
void ResetRunState(uint64_t seed);
// The run's clock and audio manager, which live from the first scene on; made once.
void CreateRunServices(engine::Engine& engine);
// Registers the scenes and opens `scene` in game mode `mode`. Any scene but the first does the
// splash's start-up work first (the run's services, the stored settings); a play scene in VR
// mode is reached through the loading screen, which switches VR on. False when it cannot be
// opened.
bool StartGame(engine::Engine& engine, std::string_view scene, Enums::GameMode mode);

}  // namespace content
