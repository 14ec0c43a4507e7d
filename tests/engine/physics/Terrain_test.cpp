// The height field against analytic surfaces, and its ray walk against Bullet's own triangles.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;
using engine::testing::PhysicsScene;

namespace {

// The world height is the terrain's own y plus the surface function, which takes coordinates local
// to the terrain's corner. At the far corner (74, 0, 84) both local offsets are 64, so the
// expected height is -5 + 10 + 12.8 - 6.4 = 11.4. The y of a query point plays no part, which is
// why 7 and -100 appear among the points.
TEST(TerrainTest, HeightAndNormalOfAPlaneAreExact) {
  PhysicsScene scene;
  // h = 2 + 0.2 x - 0.1 z: bilinear interpolation and differences are exact on a plane.
  Terrain* t = PhysicsScene::MakeTerrain({10, -5, 20}, 64, 33, [](float x, float z) { return 10 + 0.2f * x - 0.1f * z; });
  // A surface y = h(x, z) has the upward normal (-dh/dx, 1, -dh/dz); the slopes here are 0.2 and
  // -0.1.
  const vec3 expectedNormal = glm::normalize(vec3(-0.2f, 1, 0.1f));
  const vec3 points[] = {{10, 0, 20}, {74, 0, 84}, {33.3f, 7, 51.7f}, {41.01f, -100, 20.5f}};
  for (const vec3& p : points) {
    SCOPED_TRACE(p.x);
    const float lx = p.x - 10, lz = p.z - 20;
    EXPECT_NEAR(t->SampleHeight(p), -5 + 10 + 0.2f * lx - 0.1f * lz, 1e-4f);
    EXPECT_NEAR(glm::length(t->SampleNormal(p) - expectedNormal), 0, 1e-5f);
  }
  // Outside the field the edge is held.
  EXPECT_NEAR(t->SampleHeight({0, 0, 20}), t->SampleHeight({10, 0, 20}), 1e-5f);
  EXPECT_EQ(t->size(), vec3(64, 100, 64));
  EXPECT_EQ(Terrain::activeTerrain(), t);
}

// 257 samples over 256 m put the samples 1 m apart. Linear interpolation is then off by at most
// about (5 * 0.05² + 5 * 0.04²) / 8 = 0.0026 m on this surface, well inside the 0.01 m allowed.
// The fixed seed repeats the same 200 points on every run.
TEST(TerrainTest, SmoothSurfaceIsFollowedClosely) {
  PhysicsScene scene;
  auto h = [](float x, float z) { return 20 + 5 * std::sin(x * 0.05f) * std::cos(z * 0.04f); };
  Terrain* t = PhysicsScene::MakeTerrain({0, 0, 0}, 256, 257, h);
  Random::InitState(7);
  for (int i = 0; i < 200; ++i) {
    const float x = Random::Range(0.0f, 256.0f), z = Random::Range(0.0f, 256.0f);
    EXPECT_NEAR(t->SampleHeight({x, 0, z}), h(x, z), 0.01f);
    // The analytic slopes of h: 5 * 0.05 = 0.25 along x and 5 * 0.04 = 0.2 along z. The sampled
    // normal must lie within half a degree of the one they give.
    const float dx = 0.25f * std::cos(x * 0.05f) * std::cos(z * 0.04f);
    const float dz = -0.2f * std::sin(x * 0.05f) * std::sin(z * 0.04f);
    EXPECT_GT(glm::dot(t->SampleNormal({x, 0, z}), glm::normalize(vec3(-dx, 1, -dz))), std::cos(0.5f * math::kDeg2Rad));
  }
}

// Bullet's triangles of the same field, to check that the ray walk meets the surface that
// bodies collide with.
TEST(TerrainTest, RayWalkMeetsBulletsTriangles) {
  PhysicsScene scene;
  Random::InitState(11);
  const int res = 33;
  std::vector<float> metres(res * res);
  for (float& m : metres) m = Random::Range(0.0f, 6.0f);
  Terrain* t = PhysicsScene::MakeTerrain({-20, 3, -40}, 64, res, [&](float x, float z) {
    // Turns local metres back into a sample index: 33 samples over 64 m are 2 m apart, so x = 64
    // gives column 32. Rounding, not truncating, keeps a coordinate a hair below a sample from
    // picking its neighbour. Rows run along z, the same layout that Bullet reads from this array.
    return metres[static_cast<int>(std::lround(z / 2)) * res + static_cast<int>(std::lround(x / 2))];
  });

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  // Flipped quad edges: the (0, 0)-(1, 1) split.
  btHeightfieldTerrainShape shape(res, res, metres.data(), 1, t->minHeight(), t->maxHeight(), 1, PHY_FLOAT, true);
  // Bullet spaces samples one unit apart, so x and z are scaled to the 2 m spacing; the heights
  // are in metres already.
  shape.setLocalScaling(btVector3(2, 1, 2));
  btCollisionObject object;
  object.setCollisionShape(&shape);
  // Bullet centres a height field on its origin, vertically halfway between the minimum and
  // maximum height given to it. The terrain's position is its corner, so the shape must be placed
  // at the centre of the bounds: x = -20 + 32 = 12, z = -40 + 32 = -8.
  const vec3 c = t->bounds().center;
  object.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
  // Adding the object computes its broadphase box from the current transform, so shape and
  // transform have to be set first.
  world.addCollisionObject(&object);

  int compared = 0;
  for (int i = 0; i < 300; ++i) {
    // From above the field: Bullet's triangles are two-sided, ours are met from above only.
    const vec3 from(Random::Range(-30.0f, 54.0f), Random::Range(9.5f, 30.0f), Random::Range(-50.0f, 34.0f));
    const vec3 dir = glm::normalize(vec3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, -0.05f), Random::Range(-1.0f, 1.0f)));
    // With a unit direction and a ray of 80 m, Bullet's hit fraction times 80 is a distance in
    // metres, comparable with ours.
    const vec3 to = from + dir * 80.0f;
    btCollisionWorld::ClosestRayResultCallback bullet(btVector3(from.x, from.y, from.z), btVector3(to.x, to.y, to.z));
    world.rayTest(bullet.m_rayFromWorld, bullet.m_rayToWorld, bullet);
    RaycastHit hit;
    const bool ours = Physics::Raycast(from, dir, hit, 80);
    // Misses must agree too: starting points lie up to 10 m outside the field on each side. The
    // assertion stops the test here, because the comparisons below need a hit from both.
    ASSERT_EQ(ours, bullet.hasHit()) << i;
    if (!ours) continue;
    ++compared;
    EXPECT_NEAR(hit.distance, bullet.m_closestHitFraction * 80, 2e-3f) << i;
    const btVector3 n = bullet.m_hitNormalWorld.normalized();
    // Within about 0.8 degrees. Neighbouring triangles of this random field differ far more than
    // that as a rule, so a quad split along the other diagonal would show up here.
    EXPECT_GT(glm::dot(hit.normal, vec3(n.x(), n.y(), n.z())), 0.9999f) << i;
  }
  // Guards against a test that passes because nearly every ray missed on both sides.
  EXPECT_GT(compared, 100);
}

TEST(TerrainTest, RefusedFieldsHaveNoSurface) {
  struct Case {
    const char* name;
    TerrainData data;
  };
  // The first number is the samples per side, so 3 needs 9 heights and 8 is one short. A single
  // sample has its one height but spans no cell.
  const Case cases[] = {
      {"size 0", {3, std::vector<float>(9, 0.5f), 0, 0, 10}},
      {"negative size", {3, std::vector<float>(9, 0.5f), -5, 5, 10}},
      {"one sample", {1, {0.5f}, 10, 10, 10}},
      {"too few heights", {3, std::vector<float>(8, 0.5f), 10, 10, 10}},
      {"NaN height", {2, {0, std::nanf(""), 0, 0}, 10, 10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene and log for each case keep the warning count at one per refused field.
    PhysicsScene scene;
    LogCapture log;
    GameObject* o = PhysicsScene::Object("Terrain", {0, 4, 0});
    auto* t = o->AddComponent<Terrain>();
    o->AddComponent<TerrainCollider>();
    t->SetData(c.data);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no surface"), 1);
    EXPECT_FALSE(t->hasSurface());
    // Without a surface the height falls back to the object's own y, 4, and the normal to straight
    // up.
    EXPECT_EQ(t->SampleHeight({1, 0, 1}), 4);
    EXPECT_EQ(t->SampleNormal({1, 0, 1}), math::kUp);
    EXPECT_FALSE(Physics::Raycast({1, 10, 1}, {0, -1, 0}));
    scene.engine.Step(0.02);  // and the world steps with it
  }
}

// Both ways of taking a terrain out are covered, deactivating its object and disabling the
// component. Each hands the role back to the terrain enabled before it, and to null once none is
// left.
TEST(TerrainTest, ActiveTerrainIsTheLatestEnabled) {
  PhysicsScene scene;
  Terrain* first = PhysicsScene::MakeTerrain({0, 0, 0}, 10, 3, [](float, float) { return 0.0f; });
  Terrain* second = PhysicsScene::MakeTerrain({0, 0, 0}, 10, 3, [](float, float) { return 1.0f; });
  EXPECT_EQ(Terrain::activeTerrain(), second);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Terrain::activeTerrain(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Terrain::activeTerrain(), nullptr);
}

}  // namespace
