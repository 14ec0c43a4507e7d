// The hunt scene end to end: a player who picks level 1 by gaze, shoots the first enemy and
// every predator that comes, and completes the mission; then one who does not shoot.
#include <gtest/gtest.h>

#include "content/animals/Bestiary.h"
#include "content/scenes/QuarrymarkSession.h"
#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/Base64.h"
#include "engine/ui/Text.h"
#include "game/core/GameGlobal.h"
#include "game/hunt/Enemy.h"
#include "game/hunt/FirstEnemy.h"
#include "game/hunt/InGameHUD.h"
#include "game/hunt/InGameManager.h"

using namespace engine;
using content::QuarrymarkSession;

namespace {

std::string LevelsBlock(std::initializer_list<int> open) {
  std::vector<uint8_t> block(37, 0);
  block[0] = 1;
  for (int level : open) block[static_cast<size_t>(1 + 4 * (level - 1))] = 1;
  return Base64::Encode(block);
}

TEST(PlayQuarrymark, TheSceneCarriesWhatTheHuntNeeds) {
  LogCapture log;
  QuarrymarkSession s;
  s.Load();
  InGameManager* m = InGameManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_GE(m->enemyPoints.size(), 11u);
  EXPECT_GE(m->enemy0.size(), 8u);
  for (int level = 0; level < 8; ++level) EXPECT_EQ(m->EnemyList(level)->size(), m->enemies.size());
  EXPECT_FALSE(m->healths.empty());
  EXPECT_TRUE(m->firstEnemyScript);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Hunt level data"), 0);
  // Spawn points stand 25-45 m from the player.
  const vec3 player = m->enemyTarget->position();
  for (const auto& p : m->enemyPoints) {
    const vec3 d = p->position() - player;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    EXPECT_GE(flat, 24.9f);
    EXPECT_LE(flat, 45.1f);
  }
}

// The pace a clip's feet keep: its playback speed times the ground speed it was authored for.
float ClipPace(GameObject& animal, const std::string& clip, float authoredSpeed) {
  auto* anim = animal.GetComponentInChildren<Animation>(true);
  AnimationState* state = anim ? anim->GetState(clip) : nullptr;
  return state ? state->speed * authoredSpeed : 0;
}

const content::Species& SpeciesOf(const GameObject& animal) {
  std::string key = animal.name();
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return *content::FindSpecies(key);
}

TEST(PlayQuarrymark, FeetKeepPaceWithTheGround) {
  QuarrymarkSession s;
  s.Load();
  InGameManager* m = InGameManager::Instance();
  FirstEnemy* first = m->firstEnemyScript.Get();
  ASSERT_NE(first, nullptr);
  GameObject& wolf = *first->gameObject();
  EXPECT_NEAR(ClipPace(wolf, first->walkPose, first->walkPose == "walk" ? SpeciesOf(wolf).walkSpeed : SpeciesOf(wolf).runSpeed),
              first->speed, 0.05f * first->speed);
  // Predators are released at about 3.6 m/s on level 1, 0.17 faster each level.
  for (int level = 0; level < 8; ++level) {
    const float released = 3.6f + 0.17f * static_cast<float>(level);
    for (const auto& handle : *m->EnemyList(level)) {
      GameObject& predator = *handle.Get();
      const float authored = SpeciesOf(predator).runSpeed;
      // Each predator's gait varies by up to 0.1 of playback speed round the level's pace.
      EXPECT_NEAR(ClipPace(predator, "run", authored), released, 0.1f * authored + 0.2f)
          << predator.name() << " on level " << level + 1;
    }
  }
}

TEST(PlayQuarrymark, AGazePlayerCompletesLevelOneThenOneWhoDoesNotShootDies) {
  auto store = std::make_shared<MemorySettingsStore>();
  {
    QuarrymarkSession s({.store = store});
    s.Load();
    ASSERT_TRUE(s.ChooseLevel(0));

    // The introduction: the first enemy comes out 2 s later and is shot on its patrol.
    FirstEnemy* first = InGameManager::Instance()->firstEnemyScript.Get();
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 600 && !first->GetIsDead(); ++i) s.HuntStep();
    ASSERT_TRUE(first->GetIsDead());
    EXPECT_EQ(GameGlobal::gameState, Enums::GameState::play);
    EXPECT_EQ(InGameManager::Instance()->enemyCount, 0);  // the waves wait for their start

    // The waves: always aim at the nearest predator, as a player would.
    for (int i = 0; i < 60 * 50 && GameGlobal::gameState != Enums::GameState::missionCompleted; ++i) {
      s.HuntStep();
      ASSERT_NE(GameGlobal::gameState, Enums::GameState::gameOver) << "health ran out at frame " << i;
    }
    ASSERT_EQ(GameGlobal::gameState, Enums::GameState::missionCompleted);
    EXPECT_EQ(InGameHUD::Instance()->txtGameOver->text, "MISSION COMPLETED");
    EXPECT_EQ(InGameHUD::Instance()->txtScore->text, "50 / 50");
    EXPECT_EQ(PlayerPrefs::GetString("Levels"), LevelsBlock({1, 2}));
    EXPECT_EQ(PlayerPrefs::GetInt("FirstEnemyLevel", 1), 0);
  }
  {
    // A second run on the same store: no introduction, and nobody shoots.
    QuarrymarkSession s({.store = store});
    EXPECT_EQ(GameGlobal::levels[1], 1);
    s.Load();
    ASSERT_TRUE(s.ChooseLevel(1));
    s.LookAtSky();
    for (int i = 0; i < 60 * 50 && GameGlobal::gameState != Enums::GameState::gameOver; ++i) s.Step();
    ASSERT_EQ(GameGlobal::gameState, Enums::GameState::gameOver);
    EXPECT_EQ(InGameHUD::Instance()->txtGameOver->text, "GAME OVER");
    EXPECT_EQ(GameGlobal::health, 0);
    EXPECT_TRUE(InGameHUD::Instance()->uiGameOver->activeSelf());
  }
}

}  // namespace
