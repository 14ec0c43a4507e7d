#pragma once
// The first scene: the run's clock and audio manager, the splash with the logo, and the
// object that tells the splash to start.
#include "engine/core/Scene.h"

namespace content {

inline constexpr const char* kSplash = "Splash";

void BuildSplash(engine::Scene& scene);

}  // namespace content
