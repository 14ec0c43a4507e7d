#pragma once
// A scripted player for machines without a display: plays the whole way round offscreen, on
// a throwaway store, as on a third start of the app: splash, loading screen, menu and its
// settings, mode selection, level 1 of the hunt by gaze, a restart, back to the menu and the
// rating prompt on the way out; a screenshot of every screen goes into the folder.
#include <string>

namespace app {

// Writes splash.png, loading.png, menu.png, settings.png, mode-selection.png,
// level-choice.png, hunt.png, end-panel.png and rating-prompt.png into `directory`; false
// on failure.
bool RunScriptedDemo(const std::string& directory);

}  // namespace app
