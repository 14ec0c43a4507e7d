#pragma once
// "LoadingScene": a flat canvas and a viewer canvas, each with the "Loading" label and a
// progress bar, and the loading screen that picks one by the load mode.
#include "engine/core/Scene.h"

namespace content {

void BuildLoadingScene(engine::Scene& scene);

}  // namespace content
