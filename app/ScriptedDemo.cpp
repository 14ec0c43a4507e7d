/*
 * Drives a QuarrymarkSession through the game's screens in a fixed order and saves pictures on the
 * way. Run is the script: each step waits for a scene or presses a button, and the first one that
 * fails logs a reason and ends the run. PlayLevelOne handles the hunt, which is played by HuntStep
 * until the level is complete or a frame limit is reached. A failed screenshot does not stop the
 * script, but ok_ remembers it for the final result.
 */
#include "app/ScriptedDemo.h"

#include <filesystem>

#include "content/scenes/QuarrymarkSession.h"
#include "engine/core/Log.h"
#include "engine/store/MemorySettingsStore.h"
#include "game/core/GameGlobal.h"
#include "game/core/StoredSettings.h"
#include "game/hunt/InGameHUD.h"
#include "game/hunt/InGameManager.h"

namespace app {
namespace {

// The pack is out: as many predators running as the level allows.
bool PackOut() {
  const InGameManager* m = InGameManager::Instance();
  return m->enemyCount >= m->enemyDensity;
}

// Holds one session for one pass; the script starts from the splash, so Run is meant to be called
// once.
class Demo {
 public:
  explicit Demo(const std::string& directory) : dir_(directory), s_(Options()) {}

  bool Run() {
    if (!s_.StartGame()) return Fail("the first scene did not open");
    s_.Step(100);  // the logo halfway in
    Shot("splash");
    if (!s_.StepUntilScene("LoadingScene", 8)) return Fail("the splash never moved on");
    s_.Step(40);
    Shot("loading");
    if (!s_.StepUntilScene("MainMenu", 3)) return Fail("the loading screen did not open the menu");
    s_.Step(20);
    Shot("menu");
    if (!Click("BtnSettings") || !Click("BtnVrMode")) return false;
    Shot("settings");
    if (!Click("BtnBack") || !Click("BtnPlay")) return false;
    if (!s_.StepUntilScene("VRWarning")) return Fail("play did not lead to the mode selection");
    s_.Step(20);
    Shot("mode-selection");
    if (!Click("BtnQuarrymark")) return false;
    if (!s_.StepUntilScene("PlayQuarrymark")) return Fail("Quarrymark did not open");
    if (!PlayLevelOne()) return false;
    if (!s_.GazeAt("btnRestart", 3) || !s_.StepUntilScene("PlayQuarrymark", 4)) return Fail("restart did not work");
    s_.Step(10);
    s_.PressKey(engine::KeyCode::Escape);
    if (!s_.StepUntilScene("VRWarning")) return Fail("the back key did not leave the hunt");
    if (!Click("BtnBack") || !s_.StepUntilScene("MainMenu")) return Fail("back did not reach the menu");
    s_.Step(10);
    s_.PressKey(engine::KeyCode::Escape);
    s_.Step(5);
    Shot("rating-prompt");
    if (!Click("BtnRateLater")) return false;
    // The last click only has to request the quit; the engine is shut down by the explicit Quit
    // below.
    if (!s_.engine.quitRequested()) return Fail("the game did not quit");
    s_.engine.Quit();
    engine::Log::Info("Demo: the whole way round played; screenshots in " + dir_.string() + ".");
    return ok_;
  }

 private:
  static content::QuarrymarkSession::Options Options() {
    // A throwaway store as on the third start, so the rating prompt shows on the way out.
    auto store = std::make_shared<engine::MemorySettingsStore>();
    store->Set(StoredSettings::kGameStartCounter, 2);
    return {.store = store, .renderWidth = 1280, .renderHeight = 720, .fromSplash = true};
  }

  bool PlayLevelOne() {
    s_.Step(5);
    // Half a second into the dwell: the button has grown and the ring is green.
    for (int i = 0; i < 30; ++i) {
      s_.LookAt(s_.LevelButton(0));
      s_.Step();
    }
    Shot("level-choice");
    if (!s_.ChooseLevel(0)) return Fail("the level button did not start level 1");
    bool fightShot = false;
    int packFrames = 0;
    // The limit is 60 * 50 * 3 = 9000 frames, which is 150 seconds at 60 frames per second. It
    // keeps a hunt that never ends from hanging the demo; the check after the loop tells the two
    // endings apart.
    for (int frames = 0; frames < 60 * 50 * 3 && GameGlobal::gameState != Enums::GameState::missionCompleted; ++frames) {
      s_.HuntStep();
      // A moment into the fight, with the first shots fired.
      if (!fightShot && (packFrames > 0 || PackOut()) && ++packFrames == 40) {
        Shot("hunt");
        fightShot = true;
      }
    }
    if (GameGlobal::gameState != Enums::GameState::missionCompleted) return Fail("level 1 was not completed");
    s_.Step(60);  // the panel in front of the view
    Shot("end-panel");
    engine::Log::Info("Demo: level 1 completed with score " + std::to_string(InGameHUD::Instance()->score) +
                      " and health " + std::to_string(GameGlobal::health) + ".");
    // False when the level was won before the 40th counted frame: hunt.png is then missing and the
    // run counts as failed.
    return fightShot;
  }

  bool Click(const std::string& button) {
    if (s_.ClickButton(button)) return true;
    return Fail("no button " + button + " on " + s_.engine.activeScene().name());
  }

  // The save stands left of &&, so it is attempted even after an earlier one failed, while ok_ can
  // never turn true again.
  void Shot(const std::string& name) { ok_ = s_.SaveScreenshot((dir_ / (name + ".png")).string()) && ok_; }

  // Returns false in all cases, so a step can log its reason and leave with a single return
  // statement.
  bool Fail(const std::string& why) {
    engine::Log::Error("Demo: " + why + ".");
    return false;
  }

  std::filesystem::path dir_;
  content::QuarrymarkSession s_;
  bool ok_ = true;
};

}  // namespace

bool RunScriptedDemo(const std::string& directory) {
  std::error_code error;
  // With an error_code this reports file system errors without throwing. The code is not read: a
  // folder that cannot be written to shows up as failed screenshots.
  std::filesystem::create_directories(directory, error);
  return Demo(directory).Run();
}

}  // namespace app
