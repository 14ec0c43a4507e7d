// Enemies: distances compared squared, shots by level, the kept health of pooled enemies,
// the hit on the player, and removal at the end of the game.
#include <gtest/gtest.h>

#include "HuntWorld.h"
#include "engine/animation/Animation.h"
#include "game/core/GameGlobal.h"
#include "game/core/PrefsCodec.h"

using namespace engine;

namespace {

// Starts `level` on a world with every level open and the introduction done, and releases a
// single enemy, so each test moves its own.
Enemy* Release(HuntWorld& world, int level) {
  PrefsCodec::SetBool("FirstEnemyLevel", false);
  GameGlobal::levels = std::vector<int32_t>(9, 1);
  world.Load();
  world.manager->StartLevel(level);
  world.manager->enemyDensity = 1;
  world.Run(3.15);
  world.manager->enemyDensity = 0;
  Enemy* e = world.enemies[static_cast<size_t>(level)][0];
  EXPECT_TRUE(e->GetIsActive());
  return e;
}

struct EnemyTest : ::testing::Test {
  Enemy* Release(int level) { return ::Release(world, level); }
  HuntWorld world;
};

TEST_F(EnemyTest, LateLevelsNeedTwoShotsAndAReleasedCorpseOnlyOne) {
  Enemy* e = Release(5);
  const int count = world.manager->enemyCount;
  e->Damage();
  EXPECT_FALSE(e->GetIsDead());
  e->Damage();
  EXPECT_TRUE(e->GetIsDead());
  EXPECT_EQ(world.manager->enemyCount, count - 1);
  EXPECT_EQ(world.hud->score, 1);
  world.Run(3.1);  // the Dead sequence parks it
  EXPECT_FALSE(e->gameObject()->activeSelf());
  EXPECT_EQ(e->thisTransform->position(), vec3(0, 0, -999));
  EXPECT_EQ(world.manager->enemyCount, count - 1);  // not lowered twice

  e->Activate({0, 1, 20}, {0, 1, 0}, 4, 50);
  e->gameObject()->SetActive(true);
  e->Damage();  // health was never restored
  EXPECT_TRUE(e->GetIsDead());
}

TEST_F(EnemyTest, ReleasedAgainWhileItsBodyLiesItStaysInPlay) {
  Enemy* e = Release(0);
  world.AimAtSky();  // no shots from the player here
  e->Damage();
  const int count = world.manager->enemyCount;
  world.Run(1);
  e->Activate({0, 1, 20}, {0, 1, 0}, 4, 100);
  e->gameObject()->SetActive(true);
  ++world.manager->enemyCount;
  world.Run(2.5);  // past the 3 s of the first death
  EXPECT_TRUE(e->GetIsActive());
  EXPECT_TRUE(e->gameObject()->activeSelf());
  EXPECT_EQ(world.manager->enemyCount, count + 1);
}

TEST_F(EnemyTest, ReachingTheTargetHitsOnceAndVanishes) {
  Enemy* e = Release(0);
  const int count = world.manager->enemyCount;
  e->targetPosition = vec3(0, 1, 0);
  e->thisTransform->SetPosition({0, 1, 3});  // exactly 3 m: not yet
  world.engine.Step(0.02);
  EXPECT_TRUE(e->GetIsActive());
  EXPECT_EQ(GameGlobal::health, 100);
  e->thisTransform->SetPosition({0, 1, 2.99f});
  world.engine.Step(0.02);
  EXPECT_EQ(GameGlobal::health, 75);
  EXPECT_FALSE(e->gameObject()->activeSelf());
  EXPECT_EQ(world.manager->enemyCount, count - 1);
}

TEST_F(EnemyTest, GrowlsOnlyInsideEightMetresAndLikeTheLevelsAnimal) {
  struct Case {
    int level;
    Handle<AudioSource> AudioManager::*growl;
  };
  for (const Case c : {Case{0, &AudioManager::wolfGrowSource}, Case{2, &AudioManager::lionGrowSource}}) {
    HuntWorld w;
    Enemy* e = ::Release(w, c.level);
    e->targetPosition = vec3(0, 1, 0);
    e->thisTransform->SetPosition({0, 1, 8});  // d² = 64 exactly
    w.engine.Step(0.02);
    EXPECT_FALSE(((*w.audio).*c.growl)->isPlaying()) << c.level;
    e->thisTransform->SetPosition({0, 1, 7.9f});
    w.engine.Step(0.02);
    EXPECT_TRUE(((*w.audio).*c.growl)->isPlaying()) << c.level;
    EXPECT_TRUE(e->anim->IsPlaying("runBite"));
  }
}

TEST_F(EnemyTest, OnlyTheFirstLevelHasADeathSound) {
  Enemy* e = Release(1);
  e->Damage();
  EXPECT_TRUE(e->GetIsDead());
  EXPECT_FALSE(world.audio->wolfDeathSource->isPlaying());
}

TEST_F(EnemyTest, GameOverRemovesTheLivingAndLetsTheDeadFinish) {
  Enemy* living = Release(0);
  world.manager->enemyDensity = 7;
  world.Run(0.3);
  Enemy* dead = world.enemies[0][1];
  ASSERT_TRUE(dead->GetIsActive());
  dead->Damage();
  int alive = 0;
  for (Enemy* e : world.enemies[0]) alive += e->GetIsActive() ? 1 : 0;
  const int count = world.manager->enemyCount;
  GameGlobal::gameState = Enums::GameState::gameOver;
  world.engine.Step(0.02);
  EXPECT_FALSE(living->gameObject()->activeSelf());
  EXPECT_TRUE(dead->gameObject()->activeSelf());  // still in its 3 s Dead sequence
  EXPECT_EQ(world.manager->enemyCount, count - alive);
  world.Run(3.1);
  EXPECT_FALSE(dead->gameObject()->activeSelf());
}

}  // namespace
