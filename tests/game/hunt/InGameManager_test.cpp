// The hunt level manager on a small real level: locks, density, the introduction, the release
// tick with its spawn groups and speeds, pickups, and leaving.
#include <gtest/gtest.h>

#include <cmath>

#include "HuntWorld.h"
#include "engine/ui/Text.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/GameGlobal.h"
#include "game/core/PrefsCodec.h"

using namespace engine;

namespace {

// Which spawn point an enemy was released from, by position.
int SpawnIndexOf(const vec3& p) {
  for (int i = 0; i < HuntWorld::kSpawnPoints; ++i) {
    const float a = static_cast<float>(i) / HuntWorld::kSpawnPoints * 2 * math::kPi;
    if (math::Magnitude(p - vec3(30 * std::sin(a), 1, 30 * std::cos(a))) < 0.01f) return i;
  }
  return -1;
}

struct ManagerTest : ::testing::Test {
  HuntWorld world;
  // Levels without the introduction.
  void SkipIntroduction() { PrefsCodec::SetBool("FirstEnemyLevel", false); }
};

TEST_F(ManagerTest, LocksShowWhatIsClosedAndALockedLevelOnlyClicks) {
  GameGlobal::levels = {1, 1, 0, 0, 0, 0, 0, 0, 0};
  world.Load();
  EXPECT_FALSE(world.locks[0]->activeSelf());  // level 2 open
  for (size_t i = 1; i < world.locks.size(); ++i) EXPECT_TRUE(world.locks[i]->activeSelf()) << "lock " << i + 2;

  world.manager->StartLevel(2);
  EXPECT_EQ(GameGlobal::gameLevel, 2);
  EXPECT_TRUE(world.audio->buttonPressSource->isPlaying());
  EXPECT_TRUE(world.manager->curvedCanvas->activeSelf());
  world.Run(4);
  EXPECT_EQ(GameGlobal::gameState, Enums::GameState::start);
}

TEST_F(ManagerTest, OddLevelValuesAreLockedOnTheCanvasAndAtTheStartAlike) {
  GameGlobal::levels = {1, 2, -1, 1, 0, 0, 0, 0, 0};
  world.Load();
  EXPECT_TRUE(world.locks[0]->activeSelf());   // 2: locked
  EXPECT_TRUE(world.locks[1]->activeSelf());   // -1: locked
  EXPECT_FALSE(world.locks[2]->activeSelf());  // 1: open
  for (const int level : {1, 2}) {
    world.manager->StartLevel(level);
    EXPECT_TRUE(world.manager->curvedCanvas->activeSelf()) << level;
  }
  world.manager->StartLevel(3);
  EXPECT_FALSE(world.manager->curvedCanvas->activeSelf());
}

TEST_F(ManagerTest, DensityComesFromTheLevelStartedBeforeTheSceneWasMade) {
  struct Case {
    int lastLevel;
    Enums::GameMode mode;
    int density;
  };
  for (const Case c : {Case{0, Enums::GameMode::vr, 7}, Case{0, Enums::GameMode::normal, 5},
                       Case{5, Enums::GameMode::vr, 8}, Case{5, Enums::GameMode::normal, 6}}) {
    HuntWorld w;
    GameGlobal::gameLevel = c.lastLevel;
    GameGlobal::gameMode = c.mode;
    w.Load();
    EXPECT_EQ(w.manager->enemyDensity, c.density) << c.lastLevel;
    w.manager->StartLevel(0);
    EXPECT_EQ(w.manager->enemyDensity, c.density);
  }
}

TEST_F(ManagerTest, TheIntroductionHoldsTheWavesUntilTheFirstEnemyIsShot) {
  world.Load();
  world.AimAtSky();  // the first enemy walks in front of the view; this test shoots it itself
  world.manager->StartLevel(0);
  EXPECT_FALSE(world.manager->curvedCanvas->activeSelf());
  EXPECT_FLOAT_EQ(world.reticle->gazeWaitTime, 0.4f);
  world.Run(1.9);
  EXPECT_FALSE(world.first->gameObject()->activeSelf());
  world.Run(0.2);
  EXPECT_TRUE(world.first->gameObject()->activeSelf());
  EXPECT_EQ(GameGlobal::gameState, Enums::GameState::play);
  world.Run(5);
  EXPECT_EQ(world.manager->enemyCount, 0);  // playing, yet nothing is released

  world.first->Damage();
  world.Run(4.9);  // 2 s, then the manager's 3 s
  EXPECT_TRUE(world.manager->firstEnemyLevel);
  EXPECT_EQ(world.manager->enemyCount, 0);
  world.Run(0.3);
  EXPECT_FALSE(world.manager->firstEnemyLevel);
  EXPECT_FALSE(PrefsCodec::GetBool("FirstEnemyLevel", true));
  EXPECT_GT(world.manager->enemyCount, 0);
  Handle<GameObject> firstObject(world.first->gameObject());
  world.Run(5.1);
  EXPECT_FALSE(firstObject);
}

TEST_F(ManagerTest, WavesBeginThreeSecondsAfterTheButtonAtLevelSpeeds) {
  SkipIntroduction();
  world.Load();
  world.manager->StartLevel(0);
  world.Run(2.98);
  EXPECT_EQ(world.manager->enemyCount, 0);
  EXPECT_EQ(GameGlobal::gameState, Enums::GameState::start);
  world.Run(0.5);  // play from 3 s, a release every 0.1 s after that
  ASSERT_EQ(world.manager->enemyCount, HuntWorld::kEnemiesPerLevel);
  for (Enemy* e : world.enemies[0]) {
    EXPECT_TRUE(e->GetIsActive());
    // Level 1 draws 3.4..3.8; draws under the base speed are raised to it.
    EXPECT_GE(e->speed, 3.5f);
    EXPECT_LE(e->speed, 3.8f + 1e-3f);
    EXPECT_EQ(e->damage, 100);
  }
}

TEST_F(ManagerTest, SpawnGroupOrderIsFiveToNineThenTenUpThenZeroToFour) {
  SkipIntroduction();
  world.Load();
  world.manager->StartLevel(0);
  world.Run(3.0);
  // Release one at a time by keeping the density at the count reached.
  std::vector<int> used;
  for (int step = 0; step < HuntWorld::kEnemiesPerLevel; ++step) {
    world.manager->enemyDensity = world.manager->enemyCount + 1;
    world.Run(0.12);
    Enemy* e = world.enemies[0][static_cast<size_t>(step)];
    ASSERT_TRUE(e->GetIsActive());
    // The agent has no navigation mesh here, so the enemy stands where it was released.
    used.push_back(SpawnIndexOf(e->thisTransform->position()));
  }
  ASSERT_EQ(used.size(), 4u);
  EXPECT_GE(used[0], 5);
  EXPECT_LE(used[0], 9);
  EXPECT_EQ(used[1], 10);
  EXPECT_GE(used[2], 0);
  EXPECT_LE(used[2], 4);
  EXPECT_GE(used[3], 5);
  EXPECT_LE(used[3], 9);
}

TEST_F(ManagerTest, LastLevelSpeedsAndHalfDamage) {
  SkipIntroduction();
  GameGlobal::levels = std::vector<int32_t>(9, 1);
  world.Load();
  world.manager->StartLevel(7);
  world.Run(3.6);
  for (Enemy* e : world.enemies[7]) {
    ASSERT_TRUE(e->GetIsActive());
    EXPECT_GE(e->speed, 4.59f - 1e-3f);
    EXPECT_LE(e->speed, 4.99f + 1e-3f);
    EXPECT_EQ(e->damage, 50);
  }
}

TEST_F(ManagerTest, ActiveEnemiesAreSkippedAndTheCounterMovesOn) {
  SkipIntroduction();
  world.Load();
  world.manager->StartLevel(0);
  world.Run(4);
  EXPECT_EQ(world.manager->enemyCount, HuntWorld::kEnemiesPerLevel);  // all in play, density 7 not reached
  const int counter = world.manager->enemyCounter;
  world.Run(0.1);
  EXPECT_EQ(world.manager->enemyCount, HuntWorld::kEnemiesPerLevel);
  EXPECT_NE(world.manager->enemyCounter, counter);
}

TEST_F(ManagerTest, PickupsLandOnWholeOffsetsInsideTheArea) {
  SkipIntroduction();
  world.Load();
  world.manager->StartLevel(0);
  world.Run(3.1);
  int drops = 0;
  std::vector<bool> wasActive(world.pickups.size(), false);
  for (int frame = 0; frame < 3000; ++frame) {
    world.engine.Step(0.02);
    for (size_t i = 0; i < world.pickups.size(); ++i) {
      Health* h = world.pickups[i];
      const bool active = h->GetIsActive();
      if (active && !wasActive[i]) {
        ++drops;
        const vec3 offset = h->thisTransform->position() - vec3(0, 10, 10);
        EXPECT_EQ(offset.x, std::round(offset.x));
        EXPECT_EQ(offset.z, std::round(offset.z));
        EXPECT_GE(offset.x, -5);
        EXPECT_LE(offset.x, 4);
        EXPECT_GE(offset.z, -5);
        EXPECT_LE(offset.z, 4);
      }
      wasActive[i] = active;
    }
    // Keep enemies from reaching the player and ending the game.
    for (Enemy* e : world.enemies[0]) e->targetPosition = vec3(500, 0, 500);
  }
  EXPECT_GT(drops, 0);
}

TEST_F(ManagerTest, BackKeyLeavesForTheModeSelection) {
  LogCapture log;
  world.Load();
  world.input->Push(InputEvent::Key(KeyCode::Escape, true));
  world.engine.Step(0.02);
  EXPECT_EQ(GameGlobal::sceneName, "VRWarning");
  EXPECT_EQ(GameGlobal::sceneLoadMode, Enums::SceneLoadMode::vr);
  EXPECT_EQ(GameGlobal::gameState, Enums::GameState::start);
  // Until the loading screen exists the engine refuses the name and the level keeps running.
  EXPECT_TRUE(log.Contains("\"LoadingScene\" is unknown"));
}

TEST_F(ManagerTest, ShortLevelDataIsReportedAndPlays) {
  LogCapture log;
  world.engine.RegisterScene("Short", [&](Scene&) {
    auto* m = GameObject::Create("InGameManager")->AddComponent<InGameManager>();
    (void)m;
  });
  world.engine.LoadScene("Short");
  world.Run(0.1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Hunt level data"), 1);
  InGameManager::Instance()->StartLevel(0);
  world.Run(5);  // nothing to release, nothing breaks
}

}  // namespace
