#pragma once
// A scripted player for machines without a display: plays level 1 of the hunt offscreen by
// gaze, and writes screenshots of the level choice, the fight and the end panel.
#include <string>

namespace app {

// Writes level-choice.png, hunt.png and end-panel.png into `directory`; false on failure.
bool RunScriptedDemo(const std::string& directory);

}  // namespace app
