// Ray casts against each shape and the terrain, with lengths, masks and triggers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;
using engine::testing::PhysicsScene;

namespace {

// Casts rays into a scene of shapes at known places and checks which collider is hit, how far away
// and with what normal. A table of cases covers lengths, layer masks and triggers on the fixture's
// scene. Later tests move, switch off or destroy colliders between casts, where the world has to
// catch up without waiting for a step. The last ones build their own engine, for very wide shapes
// and for a world that is absent or added late. Infinity stands for an unlimited length, but in a
// direction it makes the ray a bad one.
constexpr float kInf = std::numeric_limits<float>::infinity();

class RaycastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A gentle slope y = 0.1 x under everything, from x, z = -100 to 100.
    PhysicsScene::MakeTerrain({-100, -10, -100}, 200, 101, [](float x, float) { return 0.1f * x; });
    // Most of the spheres stand in a row on x = 0, y = 5 and differ only in z, so the name of the
    // one hit tells which others were passed over.
    PhysicsScene::Sphere("sphere", {0, 5, 10}, 1);
    PhysicsScene::Box("box", {10, 5, 0}, {2, 2, 2});
    auto* rotated = PhysicsScene::Box("rotated", {-10, 5, 0}, {2, 2, 2});
    // Turned by 45 degrees, the box points an edge at the origin instead of a face.
    rotated->transform()->SetEulerAngles({0, 45, 0});
    PhysicsScene::Object("capsule", {0, 5, -10})->AddComponent<CapsuleCollider>([](CapsuleCollider& c) {
      c.SetRadius(0.5f);
      c.SetHeight(3);
    });
    PhysicsScene::Sphere("trigger", {0, 5, 20}, 1, /*trigger=*/true);
    PhysicsScene::Sphere("behindTrigger", {0, 5, 30}, 1);
    PhysicsScene::Sphere("ignored", {0, 5, 40}, 1)->gameObject()->SetLayer(Physics::kIgnoreRaycastLayer);
    PhysicsScene::Sphere("layer9", {0, 5, 50}, 1)->gameObject()->SetLayer(9);
    PhysicsScene::Sphere("far", {0, 5, 5000}, 1);
  }
  PhysicsScene scene;
};

struct RayCase {
  const char* name;
  vec3 origin;
  vec3 direction;
  float length;
  // One bit for each layer: 1 << 9 lets only layer 9 through, and 0 lets nothing through.
  int mask;
  QueryTriggerInteraction triggers;
  const char* expected;  // nullptr: no hit
  // In metres along the normalised direction, whatever the length of the direction given. Not
  // looked at when no hit is expected.
  float distance;
  vec3 normal;
};

TEST_F(RaycastTest, HitsTheNearestShapeInLengthAndMask) {
  // The ground at world x = 30 is at local x = 130, so its height is -10 + 13 = 3 and the ray
  // travels 97.
  const float terrainDownHit = 100 - (-10 + 0.1f * 130);  // from y = 100 at x = 30
  // Half the diagonal of the box's 2 × 2 footprint. The near edge of the turned box is 10 - 1.414
  // from the origin, and at z = 0.5 its 45-degree face lies another 0.5 further, about 9.086 in
  // all.
  const float diagonal = std::sqrt(2.0f);
  // Leaves the choice to the global setting, under which the table expects triggers to be hit.
  const auto Default = QueryTriggerInteraction::UseGlobal;
  const RayCase cases[] = {
      {"sphere front", {0, 5, 0}, {0, 0, 1}, kInf, Physics::kDefaultRaycastLayers, Default, "sphere", 9, {0, 0, -1}},
      {"sphere from above", {0, 20, 10}, {0, -1, 0}, kInf, Physics::kDefaultRaycastLayers, Default, "sphere", 14, {0, 1, 0}},
      {"unnormalised direction", {0, 5, 0}, {0, 0, 7}, 100, Physics::kDefaultRaycastLayers, Default, "sphere", 9, {0, 0, -1}},
      {"too short", {0, 5, 0}, {0, 0, 1}, 8.9f, Physics::kDefaultRaycastLayers, Default, nullptr, 0, {}},
      {"just long enough", {0, 5, 0}, {0, 0, 1}, 9.01f, Physics::kDefaultRaycastLayers, Default, "sphere", 9, {0, 0, -1}},
      {"box side", {0, 5, 0}, {1, 0, 0}, 50, Physics::kDefaultRaycastLayers, Default, "box", 9, {-1, 0, 0}},
      {"turned box face", {0, 5, 0.5f}, {-1, 0, 0}, 50, Physics::kDefaultRaycastLayers, Default, "rotated",
       10 - diagonal + 0.5f, {1 / diagonal, 0, 1 / diagonal}},
      {"capsule side", {0, 5, 0}, {0, 0, -1}, 50, Physics::kDefaultRaycastLayers, Default, "capsule", 9.5f, {0, 0, 1}},
      {"capsule cap", {0, 10, -10}, {0, -1, 0}, 50, Physics::kDefaultRaycastLayers, Default, "capsule", 3.5f, {0, 1, 0}},
      {"terrain down", {30, 100, 30}, {0, -1, 0}, kInf, Physics::kDefaultRaycastLayers, Default, "Terrain",
       terrainDownHit, glm::normalize(vec3(-0.1f, 1, 0))},
      {"terrain out of reach", {30, 100, 30}, {0, -1, 0}, 50, Physics::kDefaultRaycastLayers, Default, nullptr, 0, {}},
      {"trigger hit by default", {0, 5, 15}, {0, 0, 1}, 50, Physics::kDefaultRaycastLayers, Default, "trigger", 4, {0, 0, -1}},
      {"trigger ignored on request", {0, 5, 15}, {0, 0, 1}, 50, Physics::kDefaultRaycastLayers,
       QueryTriggerInteraction::Ignore, "behindTrigger", 14, {0, 0, -1}},
      {"layer 2 left out by default", {0, 5, 35}, {0, 0, 1}, 50, Physics::kDefaultRaycastLayers, Default, "layer9", 14,
       {0, 0, -1}},
      {"layer 2 seen with all layers", {0, 5, 35}, {0, 0, 1}, 50, Physics::kAllLayers, Default, "ignored", 4, {0, 0, -1}},
      {"mask of one layer", {0, 5, 0}, {0, 0, 1}, kInf, 1 << 9, Default, "layer9", 49, {0, 0, -1}},
      {"empty mask", {0, 5, 0}, {0, 0, 1}, kInf, 0, Default, nullptr, 0, {}},
      {"unlimited length", {0, 5, 100}, {0, 0, 1}, kInf, Physics::kDefaultRaycastLayers, Default, "far", 4899,
       {0, 0, -1}},
      {"from inside a sphere", {0, 5, 10}, {0, 0, 1}, 15, Physics::kDefaultRaycastLayers, Default, "trigger", 9, {0, 0, -1}},
      {"pointing away", {0, 5, 0}, {0, 1, 0}, kInf, Physics::kDefaultRaycastLayers, Default, nullptr, 0, {}},
      {"terrain from below", {30, -50, 30}, {0, 1, 0}, 100, Physics::kDefaultRaycastLayers, Default, nullptr, 0, {}},
  };
  for (const RayCase& c : cases) {
    // Names the row in a failure message, since all rows share the same checks.
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    const bool found = Physics::Raycast(c.origin, c.direction, hit, c.length, c.mask, c.triggers);
    // An ASSERT, because after an unexpected miss hit.collider could not be relied on below.
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.collider->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(glm::length(hit.normal - c.normal), 0, 1e-3f);
    // Normalised here too: the row with direction (0, 0, 7) still expects a distance of 9, not 9 /
    // 7.
    const vec3 expectedPoint = c.origin + glm::normalize(c.direction) * c.distance;
    EXPECT_NEAR(glm::length(hit.point - expectedPoint), 0, 1e-3f);
    // No rigid bodies are in this scene, so the hit's object is the collider's own.
    EXPECT_EQ(hit.gameObject(), hit.collider->gameObject());
  }
}

TEST_F(RaycastTest, BadRaysMissAndAreLoggedOnce) {
  Log::ResetOnce();
  LogCapture log;
  const float nan = std::nanf("");
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 0, 0}, hit));
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {nan, 0, 1}, hit));
  EXPECT_FALSE(Physics::Raycast({nan, 5, 0}, {0, 0, 1}, hit));
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 0, kInf}, hit));
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 0, 1}, hit, nan));
  // Zero, NaN and infinite input all count as the same complaint, so five bad rays leave one
  // warning.
  EXPECT_EQ(log.Count(LogLevel::Warning, "ray cast"), 1);
  // A length of zero is a ray of no length: a miss, not an error.
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 0, 1}, hit, 0));
  // A negative length is treated like zero: nothing is hit and nothing logged.
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 0, 1}, hit, -5));
  // Counts warnings of any text, which shows that the last two casts added none.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(RaycastTest, FollowsMovedAndSwitchedObjectsWithoutAStep) {
  GameObject* sphere = GameObject::Find("sphere");
  RaycastHit hit;
  // With radius 1 the sphere's near side is now at z = 2. No step runs in this test, so each cast
  // has to pick up the change by itself.
  sphere->transform()->SetPosition({0, 5, 3});
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 2, 1e-4f);

  sphere->transform()->SetLocalScale(vec3(2));  // radius 2
  ASSERT_TRUE(Physics::Raycast({0, 5, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->name(), "sphere");
  // The scale doubles the radius, so the sphere reaches from z = 1 to z = 5.
  EXPECT_NEAR(hit.point.z, 1, 1e-4f);

  sphere->GetComponent<SphereCollider>()->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, 0, 1}, hit, 50, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
  // With the sphere off and the trigger at z = 20 ignored, the next one in the row is at z = 30.
  EXPECT_EQ(hit.collider->name(), "behindTrigger");
  sphere->GetComponent<SphereCollider>()->SetEnabled(true);
  // The collider is enabled again but its object is not active. Either switch alone must take it
  // out of the casts.
  sphere->SetActive(false);
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, 0, 1}, hit, 50, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->name(), "behindTrigger");
  sphere->SetActive(true);
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->name(), "sphere");
}

// Only transforms that moved are brought into the world between ray casts: colliders moved by
// their parent after a cast, one taken out from among others and put back elsewhere.
TEST_F(RaycastTest, FollowsCollidersMovedByTheirParentBetweenRays) {
  // Far from the fixture's row at x = 0, so these rays meet only the herd.
  GameObject* herd = PhysicsScene::Object("herd", {60, 5, 0});
  std::vector<SphereCollider*> members;
  for (int i = 0; i < 3; ++i) {
    GameObject* m = GameObject::Create("member" + std::to_string(i), herd->transform());
    // Centres at z = 0, 3 and 6 with radius 1, leaving a gap of 1 m between neighbours.
    m->transform()->SetLocalPosition({0, 0, 3.0f * static_cast<float>(i)});
    members.push_back(m->AddComponent<SphereCollider>([](SphereCollider& s) { s.SetRadius(1); }));
  }
  RaycastHit hit;
  // This first cast brings the members into the world at their old places, so the move after it
  // tests an update and not a first entry.
  ASSERT_TRUE(Physics::Raycast({60, 5, -10}, {0, 0, 1}, hit, 30));
  EXPECT_EQ(hit.collider->name(), "member0");
  // Only the parent is moved. The members' local positions stay the same, yet their world
  // positions must follow.
  herd->transform()->SetPosition({160, 5, 0});
  // Nothing may be left behind at the old place.
  EXPECT_FALSE(Physics::Raycast({60, 5, -10}, {0, 0, 1}, hit, 30));
  members[0]->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast({160, 5, -10}, {0, 0, 1}, hit, 30));
  EXPECT_EQ(hit.collider->name(), "member1");
  // member1 is centred at z = 3, so its near side at 2 is 12 m from the start at -10.
  EXPECT_NEAR(hit.distance, 12, 1e-4f);
  herd->transform()->SetPosition({60, 5, 0});
  // The herd moved while this collider was off, so it has to come back at the new place and not
  // where it was taken out.
  members[0]->SetEnabled(true);
  ASSERT_TRUE(Physics::Raycast({60, 5, -10}, {0, 0, 1}, hit, 30));
  EXPECT_EQ(hit.collider->name(), "member0");
  EXPECT_NEAR(hit.distance, 9, 1e-4f);
  Destroy(members[1]->gameObject());
  scene.engine.Step(0.02);
  members[0]->SetEnabled(false);
  // member1 is destroyed and member0 switched off, so only this one is left to hit. Its near side
  // at z = 19 is 29 m from the start.
  members[2]->transform()->SetLocalPosition({0, 0, 20});
  ASSERT_TRUE(Physics::Raycast({60, 5, -10}, {0, 0, 1}, hit, 40));
  EXPECT_EQ(hit.collider->name(), "member2");
  EXPECT_NEAR(hit.distance, 29, 1e-4f);
}

TEST_F(RaycastTest, HitReportsTheRigidBodysObjectForAChildCollider) {
  GameObject* body = PhysicsScene::Object("animal", {0, 5, -50});
  body->AddComponent<Rigidbody>()->isKinematic = true;
  GameObject* part = GameObject::Create("leg", body->transform());
  // With no visible bounds to fit, the sphere takes its default radius of 0.5, so the ray from z =
  // -40 meets it at -49.5.
  part->AddComponent<SphereCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, -40}, {0, 0, -1}, hit, 20));
  EXPECT_EQ(hit.collider->gameObject(), part);
  EXPECT_EQ(hit.rigidbody, body->GetComponent<Rigidbody>());
  // The collider is the leg's, but gameObject() answers with the object that carries the rigid
  // body. Code that wants the part itself has to go through hit.collider.
  EXPECT_EQ(hit.gameObject(), body);
  EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
}

TEST(RaycastWideShapes, AreHitFromAnywhere) {
  PhysicsScene scene;
  // Its top is at y = -99.5, and it reaches 2000 m from the centre in x and z, so the ray at 1900
  // comes down near a corner.
  PhysicsScene::Box("slab", {0, -100, 0}, {4000, 1, 4000});
  PhysicsScene::Sphere("small", {1500, -90, -1500}, 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1900, 0, 1900}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->name(), "slab");
  EXPECT_NEAR(hit.distance, 99.5f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({1500, -50, -1500}, {0, -1, 0}, hit));
  // The small sphere's top at y = -89 is above the slab and has to win, although the slab fills
  // the same column.
  EXPECT_EQ(hit.collider->name(), "small");
  // Moved across the cells the ray walks.
  GameObject::Find("small")->transform()->SetPosition({-1500, -90, 1500});
  // The sphere has left this spot, so the same ray now goes through to the slab. The next cast
  // finds the sphere at its new place.
  ASSERT_TRUE(Physics::Raycast({1500, -50, -1500}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->name(), "slab");
  ASSERT_TRUE(Physics::Raycast({-1500, -50, 1500}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->name(), "small");
}

TEST(RaycastWithoutWorld, MissesAndSaysSoOnce) {
  Log::ResetOnce();
  LogCapture log;
  Engine engine;
  GameObject::Create("s")->AddComponent<SphereCollider>();
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
  EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
  // Adding the collider warns once and the two casts share the other warning.
  EXPECT_EQ(log.Count(LogLevel::Warning, "without a PhysicsWorld"), 2);  // the collider's and the query's
}

TEST(RaycastWorldAddedLate, FindsCollidersThatCameFirst) {
  Engine engine;
  PhysicsScene::Sphere("early", {0, 0, 5}, 1);
  // Added after the collider, so the world has to take in colliders that already exist as well as
  // those created later.
  engine.AddSystem<PhysicsWorld>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->name(), "early");
}

}  // namespace
