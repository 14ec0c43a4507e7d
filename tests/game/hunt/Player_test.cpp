// The player: damage by level and game over, healing, the shot gate, and turning on the spot.
#include <gtest/gtest.h>

#include "HuntWorld.h"
#include "engine/ui/Text.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameGlobal.h"

using namespace engine;

namespace {

// Calls the player's methods directly on a loaded hunt level and checks what they leave in
// GameGlobal, the HUD texts, the audio sources and the blood effect. Health, level and game state
// are static, so the tests set them by hand just before the call they examine.
TEST(Player, DamageByLevelAndGameOver) {
  struct Case {
    int level;
    int before;
    int after;
    bool over;
  };
  // The loss is 25 on level 0, 35 on level 1 and 50 on levels 2 and 7. With 5 health on level 0
  // the result would be -20 and is held at 0. Reaching exactly 0, as in the last row, already ends
  // the game.
  const Case cases[] = {{0, 30, 5, false}, {0, 5, 0, true}, {1, 100, 65, false}, {2, 100, 50, false},
                        {7, 50, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " health " << c.before);
    // A new world for each case keeps sounds and the end panel of the previous one out of the
    // checks.
    HuntWorld world;
    world.Load();
    GameGlobal::gameLevel = c.level;
    GameGlobal::health = c.before;
    GameGlobal::gameState = Enums::GameState::play;
    world.player->Damage();
    EXPECT_EQ(GameGlobal::health, c.after);
    EXPECT_EQ(world.txtHealth->text, std::to_string(c.after));
    EXPECT_EQ(GameGlobal::gameState == Enums::GameState::gameOver, c.over);
    EXPECT_EQ(world.txtGameOver->gameObject()->activeInHierarchy(), c.over);
    EXPECT_EQ(world.audio->deadEffectSource->isPlaying(), c.over);
    EXPECT_TRUE(world.audio->painSource->isPlaying());
  }
}

TEST(Player, HealingIsCappedAtAHundred) {
  HuntWorld world;
  world.Load();
  // Healing adds 25: 10 becomes 35, while 90 would become 115 and stops at 100.
  for (const auto& [before, after] : {std::pair{90, 100}, std::pair{100, 100}, std::pair{10, 35}}) {
    GameGlobal::health = before;
    world.player->AddHealth();
    EXPECT_EQ(GameGlobal::health, after);
  }
  EXPECT_TRUE(world.audio->healthSource->isPlaying());
}

TEST(Player, ShotsOnlyWhileShootingAndBloodOnlyOnLiveTargets) {
  HuntWorld world;
  world.Load();
  world.player->isShooting = false;
  world.player->Shoot({1, 2, 3}, false, true);
  EXPECT_FALSE(world.audio->gunFireSource->isPlaying());

  world.player->isShooting = true;
  world.player->Shoot({1, 2, 3}, true, true);  // a dead target: the gun fires, no blood
  EXPECT_TRUE(world.audio->gunFireSource->isPlaying());
  EXPECT_NE(world.player->bloodImpact->position(), vec3(1, 2, 3));
  world.player->Shoot({1, 2, 3}, false, true);
  EXPECT_EQ(world.player->bloodImpact->position(), vec3(1, 2, 3));
}

TEST(Player, QuarrymarkNormalModeTurnsWithTheStickOnly) {
  HuntWorld world;
  // Set before Load so the level starts up in this mode.
  GameGlobal::gameMode = Enums::GameMode::normal;
  world.Load();
  const vec3 start = world.player->thisTransform->position();
  world.Run(1);
  // No input is given for a second. Only x and z are compared; height is left out.
  EXPECT_EQ(world.player->thisTransform->position().x, start.x);
  EXPECT_EQ(world.player->thisTransform->position().z, start.z);
}

}  // namespace
