// The first enemy's patrol: walking to each waypoint, the pauses, the loop, and the shot that
// ends it.
#include <gtest/gtest.h>

#include "HuntWorld.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/core/GameGlobal.h"

using namespace engine;

namespace {

struct FirstEnemyTest : ::testing::Test {
  FirstEnemyTest() {
    world.Load();
    world.AimAtSky();  // this test shoots it itself
    world.manager->StartLevel(0);
    world.Run(2.1);  // shown 2 s after the level starts
  }
  vec3 Position() const { return world.first->thisTransform->position(); }
  HuntWorld world;
};

TEST_F(FirstEnemyTest, WalksItsWaypointsWithPausesAndLoops) {
  ASSERT_TRUE(world.first->gameObject()->activeSelf());
  ASSERT_EQ(world.first->waypoint.size(), 2u);
  // From (0, 1, 12) towards A (-3, 1, 12) at 1 m/s; within half a metre counts as there, and the
  // first waypoint is left at once.
  world.Run(2.6);
  EXPECT_EQ(world.first->currentWaypoint, 1);
  EXPECT_GT(Position().x, -2.6f);
  // At B (3, 1, 12) it pauses 3, 4 or 5 s.
  for (int i = 0; i < 500 && world.first->currentTime == 0; ++i) world.engine.Step(0.02);
  ASSERT_NE(world.first->currentTime, 0);
  EXPECT_NEAR(Position().x, 2.5f, 0.1f);
  const float pause = world.first->duration;
  EXPECT_TRUE(pause == 3 || pause == 4 || pause == 5);
  const vec3 atB = Position();
  world.Run(pause - 0.1);
  EXPECT_NEAR(Position().x, atB.x, 1e-3f);  // still pausing
  world.Run(1);
  EXPECT_EQ(world.first->currentWaypoint, 0);  // past the last: looped to the first
  EXPECT_LT(Position().x, atB.x - 0.5f);       // walking back towards A
}

TEST_F(FirstEnemyTest, AShotEndsThePatrolAndStartsTheWavesLater) {
  Handle<GameObject> route(world.first->wayPoints.Get());
  world.first->Damage();
  EXPECT_TRUE(world.first->GetIsDead());
  EXPECT_FALSE(world.first->GetComponent<CapsuleCollider>()->enabled());
  EXPECT_EQ(world.hud->score, 1);
  world.engine.Step(0.02);
  EXPECT_FALSE(route);
  const vec3 lying = Position();
  world.Run(1);
  EXPECT_EQ(Position(), lying);  // dead: it walks no more
  world.Run(4.2);
  EXPECT_GT(world.manager->enemyCount, 0);
}

}  // namespace
