// Rigid bodies, sphere sizing and bad shape sizes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/BoundsProvider.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;
using engine::testing::PhysicsScene;

namespace {

// Stands in for a renderer: a visible box of fixed world bounds.
class VisibleBox final : public Component, public BoundsProvider {
 public:
  // Centre and half extents in world space, set by the test. They do not follow the object's
  // transform, so position and scale must already be reckoned in.
  Bounds box;
  Bounds worldBounds() const override { return box; }
};

TEST(RigidbodyTest, MovesByItsVelocityOnlyUnlessKinematic) {
  PhysicsScene scene;
  GameObject* free = PhysicsScene::Object("free", {0, 10, 0});
  auto* body = free->AddComponent<Rigidbody>();
  free->AddComponent<SphereCollider>();
  body->velocity = {1, 0, 2};
  GameObject* held = PhysicsScene::Object("held", {5, 10, 0});
  auto* kinematic = held->AddComponent<Rigidbody>();
  held->AddComponent<SphereCollider>();
  kinematic->isKinematic = true;
  kinematic->velocity = {1, 0, 0};
  scene.engine.StepFrames(50, 0.02);  // one second
  // 50 steps of 0.02 s at (1, 0, 2) lead from (0, 10, 0) to (1, 10, 2). The unchanged height also
  // shows that no gravity acts on the body.
  EXPECT_NEAR(glm::length(free->transform()->position() - vec3(1, 10, 2)), 0, 1e-4f);
  EXPECT_EQ(held->transform()->position(), vec3(5, 10, 0));
}

TEST(RigidbodyTest, RotationTurnsUnlessFrozen) {
  PhysicsScene scene;
  auto* spinning = PhysicsScene::Object("spinning", {})->AddComponent<Rigidbody>();
  auto* frozen = PhysicsScene::Object("frozen", {})->AddComponent<Rigidbody>();
  // Radians per second: a quarter turn about y in the one second that is run.
  spinning->angularVelocity = frozen->angularVelocity = {0, math::kPi / 2, 0};
  frozen->freezeRotation = true;
  scene.engine.StepFrames(50, 0.02);
  EXPECT_NEAR(spinning->transform()->eulerAngles().y, 90, 1e-2f);
  EXPECT_EQ(frozen->transform()->rotation(), math::kIdentity);
}

TEST(RigidbodyTest, IsPushedOutOfStaticCollidersAndStopsIntoThem) {
  PhysicsScene scene;
  PhysicsScene::MakeTerrain({-10, 0, -10}, 20, 11, [](float, float) { return 0.0f; });
  PhysicsScene::Box("wall", {3, 1, 0}, {1, 2, 4});
  GameObject* ball = PhysicsScene::Object("ball", {0, 0.5f, 0});
  auto* body = ball->AddComponent<Rigidbody>();
  ball->AddComponent<SphereCollider>();
  // Unhindered, the ball would end at x = 5, beyond the wall. Each step covers only 0.1 m, well
  // under the ball's radius.
  body->velocity = {5, -1, 0};  // into the wall and the ground
  scene.engine.StepFrames(50, 0.02);
  const vec3 p = ball->transform()->position();
  EXPECT_LT(p.x, 2.0f + 1e-2f);  // wall face at 2.5, radius 0.5
  EXPECT_GT(p.x, 1.9f);
  // The downward speed presses the ball into the ground the whole time, yet its centre stays one
  // radius above y = 0.
  EXPECT_NEAR(p.y, 0.5f, 2e-2f);
  // The part of the velocity that points into the wall is taken away, not just the overlap.
  EXPECT_NEAR(body->velocity.x, 0, 1e-3f);
}

TEST(RigidbodyTest, BadValuesAreRefused) {
  PhysicsScene scene;
  // Clears the memory of warnings already given, so an earlier test cannot swallow the ones
  // counted here.
  Log::ResetOnce();
  LogCapture log;
  auto* body = PhysicsScene::Object("b", {1, 2, 3})->AddComponent<Rigidbody>();
  body->SetMass(-1);
  body->SetMass(std::nanf(""));
  // Both refused values leave the starting mass of 1 in place, and together they log one warning.
  EXPECT_EQ(body->mass(), 1);
  body->SetMass(2);
  EXPECT_EQ(body->mass(), 2);
  body->velocity = {std::nanf(""), 0, 0};
  // The bad velocity is met during the step: it is reset to zero before it can reach the position,
  // and three steps warn once.
  scene.engine.StepFrames(3, 0.02);
  EXPECT_EQ(body->transform()->position(), vec3(1, 2, 3));
  EXPECT_EQ(body->velocity, vec3(0));
  EXPECT_EQ(log.Count(LogLevel::Warning, "mass"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "velocity"), 1);
}

TEST(SphereColliderTest, SizesItselfFromVisibleBoundsOrTakesTheDefault) {
  PhysicsScene scene;
  GameObject* seen = PhysicsScene::Object("seen", {10, 0, 0});
  seen->transform()->SetLocalScale(vec3(2));
  // The visible box has to be there before the collider is added, because the collider takes its
  // size on creation.
  seen->AddComponent<VisibleBox>()->box = {{10, 1, 0}, {0.5f, 3, 1}};
  auto* fitted = seen->AddComponent<SphereCollider>();
  EXPECT_NEAR(fitted->radius(), 1.5f, 1e-5f);  // largest half extent 3 at scale 2
  // The box centre lies 1 m above the object in the world, which is 0.5 in local units at scale 2.
  EXPECT_NEAR(glm::length(fitted->center() - vec3(0, 0.5f, 0)), 0, 1e-5f);
  // Back in world space the radius is 1.5 × 2 = 3 on each axis, though the visible box is only 0.5
  // to either side in x.
  EXPECT_NEAR(fitted->bounds().extents.x, 3, 1e-5f);

  auto* plain = PhysicsScene::Object("plain", {})->AddComponent<SphereCollider>();
  EXPECT_EQ(plain->radius(), 0.5f);
  EXPECT_EQ(plain->center(), vec3(0));

  // A radius given at creation wins over the bounds.
  GameObject* chosen = PhysicsScene::Object("chosen", {});
  chosen->AddComponent<VisibleBox>()->box = {{0, 0, 0}, vec3(4)};
  // Fitting to the bounds would have given a radius of 4.
  EXPECT_EQ(chosen->AddComponent<SphereCollider>([](SphereCollider& s) { s.SetRadius(0.25f); })->radius(), 0.25f);
}

TEST(ColliderSizeTest, NegativeSizesTakeTheirMagnitudeAndZeroSizesAreNeverHit) {
  PhysicsScene scene;
  Log::ResetOnce();
  LogCapture log;
  auto* negative = PhysicsScene::Sphere("negative", {0, 0, 10}, -1);
  EXPECT_EQ(negative->radius(), 1);
  // This box, the zero sphere at z = 3 and the capsule at z = 7 all lie on the ray before the
  // sphere at z = 10, so any of them being hit would show up below.
  PhysicsScene::Box("flat", {0, 0, 5}, {2, 0, 2});
  PhysicsScene::Sphere("zero", {0, 0, 3}, 0);
  auto* capsule = PhysicsScene::Object("capsule", {0, 0, 7})->AddComponent<CapsuleCollider>();
  capsule->SetRadius(std::nanf(""));
  EXPECT_EQ(capsule->radius(), 0);
  // The bad centre is dropped and the old one kept, so the sphere can still be found at z = 10.
  negative->SetCenter({std::nanf(""), 0, 0});
  EXPECT_EQ(negative->center(), vec3(0));
  EXPECT_EQ(log.Count(LogLevel::Warning, "non-finite centre"), 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, negative);
  EXPECT_GE(log.Count(LogLevel::Warning, "negative"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "non-finite radius"), 1);
  // Nothing touches them either.
  auto* zone = PhysicsScene::Sphere("zone", {0, 0, 4}, 3, true);
  auto* zoneLog = zone->gameObject()->AddComponent<engine::testing::TriggerLog>();
  scene.engine.Step(0.02);
  // The zone reaches from z = 1 to z = 7, over the centres of all three empty shapes, while the
  // sphere of radius 1 at z = 10 stays outside.
  EXPECT_EQ(zoneLog->calls, std::vector<std::string>{});
}

}  // namespace
