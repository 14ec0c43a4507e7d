#pragma once
// The scenes of the game by name and the one rule for moving between them: the screen that
// leaves writes the next scene and the load mode into GameGlobal and loads "LoadingScene",
// which switches VR to match the load mode, waits a second and loads the named scene.
#include <string>

#include "game/core/Enums.h"

class SceneFlow {
 public:
  static constexpr const char* kLoadingScene = "LoadingScene";
  static constexpr const char* kMainMenu = "MainMenu";
  static constexpr const char* kVRWarning = "VRWarning";
  static constexpr const char* kPlayFaunaria = "PlayFaunaria";
  static constexpr const char* kPlayQuarrymark = "PlayQuarrymark";

  // `vr` exactly when the game mode is `vr` (the two enumerations share their order).
  static Enums::SceneLoadMode LoadModeForGameMode();
  // Writes `sceneName` and `loadMode` into GameGlobal, then loads "LoadingScene" in place of
  // the current scene. False when no engine runs or another load is already under way.
  static bool HandOver(const std::string& sceneName, Enums::SceneLoadMode loadMode);
};
