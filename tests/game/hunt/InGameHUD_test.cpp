// The HUD: score text, mission completion and the stored level list, health, messages, the
// blood flash and the end panel that follows the view.
#include <gtest/gtest.h>

#include "HuntWorld.h"
#include "engine/core/Log.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/Base64.h"
#include "engine/ui/Text.h"
#include "game/core/GameGlobal.h"

using namespace engine;

namespace {

// Each test builds a fresh HuntWorld, loads it and then calls the HUD or the level manager
// directly, without shooting anything. Results are read back from the text components, from the
// static GameGlobal state and, for level progress, from the settings store. AddScore carries the
// longest path: it updates the score line, and on reaching the goal it ends the mission, opens the
// next level and saves the level list. Values that must be in place for loading are set between
// construction and Load.
TEST(HUD, ScoreGoalComesFirstAndTheGoalCompletesTheLevel) {
  HuntWorld world;
  world.Load();
  world.manager->StartLevel(0);
  EXPECT_EQ(world.txtScore->text, "50 / 0");
  for (int i = 0; i < 12; ++i) world.hud->AddScore(1);
  EXPECT_EQ(world.txtScore->text, "50 / 12");
  // 12 + 38 = 50, so the goal is met exactly by the last single point.
  for (int i = 0; i < 38; ++i) world.hud->AddScore(1);
  EXPECT_EQ(world.txtScore->text, "50 / 50");
  EXPECT_EQ(GameGlobal::gameState, Enums::GameState::missionCompleted);
  EXPECT_EQ(world.txtGameOver->text, "MISSION COMPLETED");
  EXPECT_EQ(world.txtRestart->text, "NEXT LEVEL");
  // Levels count from zero here: finishing level 0 opens entry 1, which the player sees as level
  // 2.
  EXPECT_EQ(GameGlobal::levels[1], 1);
  // The 37-byte block of levels 1 and 2 open, in base64.
  std::vector<uint8_t> block(37, 0);
  block[0] = 1;
  block[1] = 1;
  block[5] = 1;
  EXPECT_EQ(PlayerPrefs::GetString("Levels"), Base64::Encode(block));
  // StartLevel shortens the gaze wait to 0.4, so 1 shows that completing the level raised it.
  EXPECT_FLOAT_EQ(world.reticle->gazeWaitTime, 1);
}

TEST(HUD, ProgressThatCannotBeStoredIsShownOnTheMessageLine) {
  HuntWorld world;
  world.Load();
  world.manager->StartLevel(0);
  // Refused only from here on, so loading and starting the level still had a working store.
  static_cast<MemorySettingsStore*>(world.store)->SetRefuseWrites(true);
  LogCapture log;
  world.hud->AddScore(50);
  EXPECT_EQ(GameGlobal::levels[1], 1);  // open for this run
  EXPECT_EQ(world.txtMessage->text, "LEVEL PROGRESS NOT SAVED");
  EXPECT_TRUE(world.txtMessage->enabled());
  EXPECT_EQ(log.Count(LogLevel::Warning, "could not be saved"), 1);
  // Looking at nothing clears messages, not the notice.
  world.AimAtSky();
  world.Run(0.5);
  EXPECT_EQ(world.txtMessage->text, "LEVEL PROGRESS NOT SAVED");
}

TEST(HUD, StoredProgressLeavesTheMessageLineEmpty) {
  HuntWorld world;
  world.Load();
  world.manager->StartLevel(0);
  world.hud->AddScore(50);
  EXPECT_EQ(world.txtMessage->text, "");
  EXPECT_TRUE(world.hud->notice.empty());
}

TEST(HUD, TheLastLevelReopensItself) {
  HuntWorld world;
  // Nine entries for eight levels: entry 8 is zeroed so that a write past the last level, index 7,
  // would show up.
  GameGlobal::levels = std::vector<int32_t>(9, 1);
  GameGlobal::levels[8] = 0;
  world.Load();
  world.manager->StartLevel(7);
  EXPECT_EQ(GameGlobal::scoreMax, 85);
  world.hud->AddScore(85);
  EXPECT_EQ(GameGlobal::levels[7], 1);
  EXPECT_EQ(GameGlobal::levels[8], 0);
}

TEST(HUD, NegativeHealthShowsAsZero) {
  HuntWorld world;
  world.Load();
  GameGlobal::health = -20;
  world.hud->ShowHealth();
  // ShowHealth writes the clamped value back to GameGlobal as well as showing it.
  EXPECT_EQ(GameGlobal::health, 0);
  EXPECT_EQ(world.txtHealth->text, "0");
}

TEST(HUD, BloodFlashFadesOverAboutOneAndAQuarterSeconds) {
  HuntWorld world;
  world.Load();
  world.hud->ShowBlood();
  EXPECT_TRUE(world.hud->uiBlood->activeSelf());
  world.Run(1.2);
  EXPECT_TRUE(world.hud->uiBlood->activeSelf());
  world.hud->ShowBlood();  // a second hit restarts at full opacity
  EXPECT_FLOAT_EQ(world.hud->bloodColor.a, 1);
  // Counted from the second hit. Together with the 1.2 s check above, this places the end of a
  // fade between 1.2 and 1.3 s.
  world.Run(1.3);
  EXPECT_FALSE(world.hud->uiBlood->activeSelf());
}

TEST(HUD, TheEndPanelFollowsTheViewPastFortyFiveDegrees) {
  HuntWorld world;
  world.Load();
  world.camera->SetRotation(math::kIdentity);
  GameGlobal::gameState = Enums::GameState::gameOver;
  world.hud->ShowDead();
  Transform* panel = world.hud->uiGameOverTransform;
  const vec3 eye = world.camera->position();
  EXPECT_NEAR(panel->position().z, eye.z + 4, 1e-4f);
  EXPECT_NEAR(panel->position().y, eye.y + 0.4f, 1e-4f);
  const vec3 placed = panel->position();
  // 40 degrees is inside the limit, so the panel must not move at all, hence the exact comparison.
  world.camera->SetRotation(math::Euler(0, 40, 0));
  world.Run(0.1);
  EXPECT_EQ(panel->position(), placed);
  world.camera->SetRotation(math::Euler(0, 50, 0));
  world.Run(0.1);
  // At 50 degrees the panel is placed afresh 4 units along the new view: 4 * sin(50) is about 3.06
  // to the side.
  EXPECT_NEAR(panel->position().x, eye.x + 4 * std::sin(50 * math::kDeg2Rad), 1e-3f);
}

TEST(HUD, MessagesAreWrittenOnlyWhenTheyChange) {
  HuntWorld world;
  world.Load();
  world.hud->ShowMessage("Zebra");
  EXPECT_EQ(world.txtMessage->text, "Zebra");
  // Changed behind the HUD's back, so that a repeated write would be visible.
  world.txtMessage->text = "scribbled";
  world.hud->ShowMessage("Zebra");  // same message: not written again
  EXPECT_EQ(world.txtMessage->text, "scribbled");
  // Hiding also forgets the last message, which lets the same words be written again.
  world.hud->HideMessage();
  world.hud->ShowMessage("Zebra");
  EXPECT_EQ(world.txtMessage->text, "Zebra");
}

}  // namespace
