// The whole way round on the real scenes, as a player with a mouse, keys and gaze plays it:
// app start → splash → menu → mode selection → hunt level 1 completed → restart through the
// loading screen → back to the mode selection and the menu → quit.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/QuarrymarkSession.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqliteSettingsStore.h"
#include "engine/text/Base64.h"
#include "game/core/GameGlobal.h"
#include "game/core/StoredSettings.h"
#include "game/hunt/InGameManager.h"
#include "tests/engine/store/TempFolder.h"

using namespace engine;
using content::QuarrymarkSession;

namespace {

std::string LevelsOneAndTwoOpen() {
  std::vector<uint8_t> block(37, 0);
  block[0] = 1;
  block[1] = 1;
  block[5] = 1;
  return Base64::Encode(block);
}

TEST(GameFlow, APlayerGoesAllTheWayRoundAndQuits) {
  TempFolder folder;
  const auto path = folder.path() / "settings.db";
  {
    auto store = SqliteSettingsStore::Open(path);
    ASSERT_TRUE(store);
    store->Set(StoredSettings::kGameStartCounter, 4);
  }
  {
    QuarrymarkSession s({.store = std::shared_ptr<SettingsStore>(SqliteSettingsStore::Open(path)), .fromSplash = true});
    ASSERT_TRUE(s.StartGame());
    s.Step();
    EXPECT_EQ(s.engine.activeScene().name(), "Splash");
    // The logo's 5 s, then a second of the loading screen.
    ASSERT_TRUE(s.StepUntilScene("LoadingScene", 7));
    EXPECT_EQ(GameGlobal::gameStartCounter, 5);
    ASSERT_TRUE(s.StepUntilScene("MainMenu", 3));

    // Hand-held play: VR mode off in the settings, then play.
    ASSERT_TRUE(s.ClickButton("BtnSettings"));
    ASSERT_TRUE(s.ClickButton("BtnVrMode"));
    EXPECT_EQ(GameGlobal::gameMode, Enums::GameMode::normal);
    EXPECT_EQ(GameGlobal::gameController, Enums::GameController::manual);
    ASSERT_TRUE(s.ClickButton("BtnBack"));
    ASSERT_TRUE(s.ClickButton("BtnPlay"));
    ASSERT_TRUE(s.StepUntilScene("VRWarning"));

    ASSERT_TRUE(s.ClickButton("BtnQuarrymark"));
    ASSERT_TRUE(s.StepUntilScene("PlayQuarrymark"));
    EXPECT_EQ(GameGlobal::sceneLoadMode, Enums::SceneLoadMode::normal);
    s.Step(2);
    ASSERT_TRUE(s.ChooseLevel(0));
    for (int i = 0; i < 50 * 180 && GameGlobal::gameState != Enums::GameState::missionCompleted; ++i) s.HuntStep();
    ASSERT_EQ(GameGlobal::gameState, Enums::GameState::missionCompleted);
    EXPECT_EQ(std::get<std::string>(*s.store->Get(StoredSettings::kLevels)), LevelsOneAndTwoOpen());

    // Restart by gaze on the end panel, through the loading screen.
    s.Step(30);
    ASSERT_TRUE(s.GazeAt("btnRestart", 3));
    ASSERT_TRUE(s.StepUntilScene("LoadingScene", 1));
    ASSERT_TRUE(s.StepUntilScene("PlayQuarrymark"));
    EXPECT_EQ(GameGlobal::gameState, Enums::GameState::start);

    // Back key to the mode selection, its back button to the menu, the back key quits (no
    // rating prompt once it was answered for good).
    s.store->Set(StoredSettings::kRateMessageEnable, 1);
    GameGlobal::showRateMessage = false;
    s.PressKey(KeyCode::Escape);
    ASSERT_TRUE(s.StepUntilScene("VRWarning"));
    ASSERT_TRUE(s.ClickButton("BtnBack"));
    ASSERT_TRUE(s.StepUntilScene("MainMenu"));
    EXPECT_FALSE(s.engine.quitRequested());
    s.PressKey(KeyCode::Escape);
    EXPECT_TRUE(s.engine.quitRequested());
    s.engine.Quit();
  }
  // What the next start finds.
  auto store = SqliteSettingsStore::Open(path);
  EXPECT_EQ(std::get<int32_t>(*store->Get(StoredSettings::kGameStartCounter)), 5);
  EXPECT_EQ(std::get<std::string>(*store->Get(StoredSettings::kLevels)), LevelsOneAndTwoOpen());
}

}  // namespace
