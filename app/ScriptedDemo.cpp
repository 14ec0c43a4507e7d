#include "app/ScriptedDemo.h"

#include <filesystem>

#include "content/scenes/QuarrymarkSession.h"
#include "engine/core/Log.h"
#include "engine/store/MemorySettingsStore.h"
#include "game/core/GameGlobal.h"
#include "game/hunt/Enemy.h"
#include "game/hunt/InGameHUD.h"
#include "game/hunt/InGameManager.h"

namespace app {
namespace {

// The pack is out: as many predators running as the level allows.
bool PackOut() {
  const InGameManager* m = InGameManager::Instance();
  return m->enemyCount >= m->enemyDensity;
}

}  // namespace

bool RunScriptedDemo(const std::string& directory) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::create_directories(directory, error);
  const fs::path dir(directory);
  // Its own store: a demo leaves the player's progress alone.
  content::QuarrymarkSession s({.store = std::make_shared<engine::MemorySettingsStore>(), .renderWidth = 1280,
                                .renderHeight = 720});
  s.Load();
  // Half a second into the dwell: the button has grown and the ring is green.
  for (int i = 0; i < 30; ++i) {
    s.LookAt(s.LevelButton(0));
    s.Step();
  }
  bool ok = s.SaveScreenshot((dir / "level-choice.png").string());
  if (!s.ChooseLevel(0)) {
    engine::Log::Error("Demo: the level button did not start level 1.");
    return false;
  }
  bool fightShot = false;
  int packFrames = 0;
  int frames = 0;
  for (; frames < 60 * 50 * 3 && GameGlobal::gameState != Enums::GameState::missionCompleted; ++frames) {
    s.HuntStep();
    // A moment into the fight, with the first shots fired.
    if (!fightShot && (packFrames > 0 || PackOut()) && ++packFrames == 40) {
      ok = s.SaveScreenshot((dir / "hunt.png").string()) && ok;
      fightShot = true;
    }
  }
  for (int i = 0; i < 60; ++i) s.Step();  // the panel in front of the view
  ok = s.SaveScreenshot((dir / "end-panel.png").string()) && ok;
  engine::Log::Info("Demo: level 1 " +
                    std::string(GameGlobal::gameState == Enums::GameState::missionCompleted ? "completed" : "not completed") +
                    " with score " + std::to_string(InGameHUD::Instance()->score) + " and health " +
                    std::to_string(GameGlobal::health) + " after " + std::to_string(frames * s.kFrame) +
                    " s of play; screenshots in " + directory + ".");
  return ok && fightShot;
}

}  // namespace app
