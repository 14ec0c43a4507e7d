#pragma once
// "MainMenu": the backdrop and title, the main panel with play, settings, rate, exit and the
// links, the settings panel, the message box and the rating prompt, all bound to MainMenu.
#include "engine/core/Scene.h"

namespace content {

void BuildMainMenu(engine::Scene& scene);

}  // namespace content
