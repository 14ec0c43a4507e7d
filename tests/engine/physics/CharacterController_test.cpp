// The character controller on slopes, against walls and ledges, and falling onto terrain.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;
using engine::testing::PhysicsScene;

namespace {

// Walks its controller every frame, as the player does.
class Walker final : public Behaviour {
 public:
  // Metres per second, read anew in every Update, so a test can change it between runs.
  vec3 speed{0};
  // Looks for the controller on its own object, which is why Spawn adds that first.
  void Update() override { GetComponent<CharacterController>()->SimpleMove(speed); }
};

class CharacterControllerTest : public ::testing::Test {
 protected:
  CharacterController* Spawn(const vec3& feet) {
    GameObject* o = PhysicsScene::Object("player", feet);
    auto* c = o->AddComponent<CharacterController>([](CharacterController& cc) {
      cc.SetCenter({0, 1, 0});  // feet at the object's position
      cc.stepOffset = 0.3f;
      cc.slopeLimit = 45;
    });
    // Each Spawn points walker at the newest character. A test with two of them must save the
    // first pointer before spawning again.
    walker = o->AddComponent<Walker>();
    return c;
  }
  vec3 Feet(const CharacterController* c) const { return c->transform()->position(); }
  // Rounded rather than cut off, since a quotient such as 0.5 / 0.02f may land just below the
  // whole number and lose a step.
  void Run(float seconds) { scene.engine.StepFrames(static_cast<int>(std::lround(seconds / 0.02f)), 0.02); }

  PhysicsScene scene;
  Walker* walker = nullptr;
};

TEST_F(CharacterControllerTest, FallsUnderGravityAndLandsOnTheTerrain) {
  // The height function gets local x, so at world x = 0 it is given 50 and the ground lies at 2 +
  // 2.5 = 4.5.
  Terrain* t = PhysicsScene::MakeTerrain({-50, 0, -50}, 100, 51, [](float x, float) { return 2 + 0.05f * x; });
  auto* c = Spawn({0, 20, 0});
  Run(0.5f);
  EXPECT_FALSE(c->isGrounded());
  // 20 - 1.23 is about 18.77. The tolerance leaves room for gravity being added step by step.
  EXPECT_NEAR(Feet(c).y, 20 - 0.5f * 9.81f * 0.25f, 0.25f);  // about ½ g t²
  // The fall of 15.5 m to the ground takes about 1.8 s, so this is ample time to land.
  Run(3);
  EXPECT_TRUE(c->isGrounded());
  EXPECT_NEAR(Feet(c).y, t->SampleHeight(Feet(c)), 0.05f);
}

TEST_F(CharacterControllerTest, ClimbsGentleSlopesButNotSteepOnes) {
  // Flat to x = 10 (world), then 20 degrees up to x = 20, then a 60-degree rise.
  const float gentle = std::tan(20 * math::kDeg2Rad), steep = std::tan(60 * math::kDeg2Rad);
  auto h = [&](float lx, float) {
    const float x = lx - 50;
    return x < 10 ? 0.0f : x < 20 ? (x - 10) * gentle : 10 * gentle + (x - 20) * steep;
  };
  // 201 samples over 100 m put one every 0.5 m, so both bends of the profile fall exactly on
  // samples.
  Terrain* t = PhysicsScene::MakeTerrain({-50, 0, -50}, 100, 201, h, 200);
  auto* c = Spawn({0, 0.1f, 0});
  walker->speed = {4, 0, 0};
  Run(3);  // 12 m of walking: onto the gentle slope
  EXPECT_GT(Feet(c).x, 11);
  EXPECT_NEAR(Feet(c).y, t->SampleHeight(Feet(c)), 0.1f);
  // Another 24 m of walking, enough to go far up the steep part if the slope limit did not hold.
  Run(6);
  EXPECT_GT(Feet(c).x, 19);
  EXPECT_LT(Feet(c).x, 20.5f);  // held at the foot of the steep rise
  // The gentle slope ends at a height of about 3.64.
  EXPECT_LT(Feet(c).y, 10 * gentle + 0.6f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWall) {
  PhysicsScene::MakeTerrain({-50, 0, -50}, 100, 11, [](float, float) { return 0.0f; });
  PhysicsScene::Box("wall", {3, 2, 0}, {1, 4, 40});
  auto* c = Spawn({0, 0, 0});
  // Diagonal, so one part of the motion runs into the wall and the other along it. Two seconds at
  // 3 m/s allow about 6 m in z.
  walker->speed = {3, 0, 3};
  Run(2);
  const vec3 p = Feet(c);
  EXPECT_NEAR(p.x, 2.5f - 0.5f, 0.05f);  // wall face minus radius
  EXPECT_GT(p.z, 5);                     // kept going along the wall
  EXPECT_TRUE(c->isGrounded());
  EXPECT_TRUE(c->collisionFlags() & CharacterController::kSides);
}

TEST_F(CharacterControllerTest, StepsOntoLowLedgesOnly) {
  PhysicsScene::MakeTerrain({-50, 0, -50}, 100, 11, [](float, float) { return 0.0f; });
  PhysicsScene::Box("kerb", {3, 0.1f, 0}, {2, 0.2f, 4});      // 0.2 high: stepped on
  PhysicsScene::Box("ledge", {3, 0.3f, 10}, {2, 0.6f, 4});    // 0.6 high: a wall
  auto* low = Spawn({0, 0, 0});
  // Saved here because the next Spawn overwrites walker.
  Walker* lowWalker = walker;
  auto* high = Spawn({0, 0, 10});
  lowWalker->speed = walker->speed = {2, 0, 0};
  // 3 m of walking, which ends in the middle of the kerb (x from 2 to 4). Its top at 0.2 is below
  // the step offset of 0.3, the ledge's at 0.6 above it.
  Run(1.5f);
  EXPECT_GT(Feet(low).x, 2.5f);
  EXPECT_NEAR(Feet(low).y, 0.2f, 0.05f);
  EXPECT_NEAR(Feet(high).x, 2 - 0.5f, 0.05f);
  EXPECT_NEAR(Feet(high).y, 0, 0.05f);
}

TEST_F(CharacterControllerTest, NonFiniteMotionDoesNotMove) {
  PhysicsScene::MakeTerrain({-50, 0, -50}, 100, 11, [](float, float) { return 0.0f; });
  auto* c = Spawn({0, 0, 0});
  // Lets the character settle on the ground before its position is noted for comparison.
  Run(0.1f);
  const vec3 before = Feet(c);
  Log::ResetOnce();
  LogCapture log;
  const float nan = std::nanf("");
  c->Move({nan, 0, 0});
  c->Move({0, std::numeric_limits<float>::infinity(), 0});
  c->SimpleMove({0, 0, nan});
  EXPECT_EQ(Feet(c), before);
  // Move and SimpleMove share this warning, so three bad calls log it once.
  EXPECT_EQ(log.Count(LogLevel::Warning, "non-finite"), 1);
  EXPECT_TRUE(math::IsFinite(c->velocity()));
}

TEST(CharacterControllerWithoutWorld, StaysAndSaysSo) {
  Engine engine;
  Log::ResetOnce();
  LogCapture log;
  auto* c = GameObject::Create("player")->AddComponent<CharacterController>();
  c->Move({1, 0, 0});
  c->Move({1, 0, 0});
  EXPECT_EQ(c->transform()->position(), vec3(0));
  EXPECT_EQ(log.Count(LogLevel::Warning, "character controller"), 1);
}

TEST_F(CharacterControllerTest, ItsCapsuleIsHitByRayCasts) {
  auto* c = Spawn({0, 0, 5});
  RaycastHit hit;
  // The ray runs at the height of the capsule's middle and meets its side one radius of 0.5 before
  // z = 5.
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, c);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

}  // namespace

namespace {

TEST_F(CharacterControllerTest, StopsAtRigidBodiesAndPushesOutThoseThatHitIt) {
  PhysicsScene::MakeTerrain({-50, 0, -50}, 100, 11, [](float, float) { return 0.0f; });
  GameObject* ball = PhysicsScene::Object("ball", {0, 0.5f, 3});
  auto* body = ball->AddComponent<Rigidbody>();
  ball->AddComponent<SphereCollider>();
  auto* c = Spawn({0, 0, 0});
  walker->speed = {0, 0, 2};
  Run(1.5f);
  EXPECT_NEAR(Feet(c).z, 3 - 1, 0.05f);  // stopped a radius short of the ball's
  // The controller is stopped by the ball and does not push it along.
  EXPECT_NEAR(ball->transform()->position().z, 3, 1e-3f);

  // Standing still, so any change in the controller's place would be the ball's doing.
  walker->speed = vec3(0);
  body->velocity = {0, 0, -2};  // rolls into the controller
  Run(1);
  EXPECT_NEAR(Feet(c).z, 2, 0.05f);
  // Unhindered, the ball would have rolled to z = 1. It is pushed back out to where the two just
  // touch, and its speed into the controller is lost.
  EXPECT_GT(ball->transform()->position().z, 2.9f);
  EXPECT_NEAR(body->velocity.z, 0, 1e-3f);
}

}  // namespace
