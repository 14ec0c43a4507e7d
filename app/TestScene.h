#pragma once
// A lit scene for checking the window and renderer until the game's own scenes exist: a
// ground, a few coloured shapes, a swaying bush, a sun and a point light.
#include <string>

#include "engine/core/Engine.h"

namespace app {

inline constexpr const char* kTestScene = "RenderTest";

void RegisterTestScene(engine::Engine& engine);

}  // namespace app
