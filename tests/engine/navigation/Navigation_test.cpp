// Agents on the baked mesh: around obstacles to their destination, on and off the mesh, and
// the bake kept per scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Terrain.h"

using namespace engine;

namespace {

// A 64 × 64 m field, flat unless given a slope in x and a rise (metres) by x.
Terrain* MakeField(float slope = 0, float (*rise)(int x) = nullptr) {
  GameObject* o = GameObject::Create("Terrain");
  auto* t = o->AddComponent<Terrain>();
  t->SetData(TerrainData::Sampled(65, 64, 50, [slope, rise](int x, int) { return (1 + slope * x + (rise ? rise(x) : 0)) / 50; }));
  return t;
}

GameObject* MakeWall(const vec3& center, const vec3& size) {
  GameObject* o = GameObject::Create("Wall");
  o->transform()->SetPosition(center);
  o->AddComponent<BoxCollider>([&](BoxCollider& b) { b.SetSize(size); });
  o->AddComponent<NavMeshObstacle>();
  return o;
}

NavMeshAgent* MakeAgent(const vec3& at, float speed = 3) {
  GameObject* o = GameObject::Create("Agent");
  o->transform()->SetPosition(at);
  return o->AddComponent<NavMeshAgent>([&](NavMeshAgent& a) { a.speed = speed; });
}

class NavigationTest : public ::testing::Test {
 protected:
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i) engine.Step(0.02);
  }
  Engine engine;
  PhysicsWorld* physics = engine.AddSystem<PhysicsWorld>();
  NavigationSystem* navigation = engine.AddSystem<NavigationSystem>();
};

// In the crowd, or walking its way alone outside it (as agents nobody sees do).
class NavigationWayTest : public NavigationTest, public ::testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(InCrowdOrAlone, NavigationWayTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "InCrowd" : "Alone"; });

TEST_P(NavigationWayTest, WalksAroundAnObstacleToItsDestination) {
  // Rising to the east, over a ridge 3 m high at x = 20: a straight line from corner to corner
  // of the way would cut through it.
  Terrain* terrain = MakeField(0.3f, [](int x) { return 3 * std::exp(-(x - 20) * (x - 20) / 120.0f); });
  MakeWall({32, terrain->SampleHeight({32, 0, 32}) + 2, 32}, {2, 4, 36});  // across the way, z from 14 to 50
  ASSERT_TRUE(navigation->Bake("field"));
  EXPECT_GT(navigation->navMesh()->tileCount(), 1);
  NavMeshAgent* agent = MakeAgent({10, terrain->SampleHeight({10, 0, 32}), 32});
  agent->inCrowd = GetParam();
  Run(0.1f);
  EXPECT_EQ(agent->isOnNavMesh(), GetParam());  // in the crowd
  const vec3 goal(54, terrain->SampleHeight({54, 0, 32}), 32);
  ASSERT_TRUE(agent->SetDestination(goal));
  Run(0.1f);
  // The next corner is at one end of the wall, not the goal.
  const vec3 corner = agent->steeringTarget();
  EXPECT_NEAR(corner.x, 32, 2.5f);
  EXPECT_TRUE(corner.z < 14 || corner.z > 50) << corner.z;
  EXPECT_TRUE(agent->hasPath());

  float fastest = 0, lowest = 10, highest = -10;
  for (int i = 0; i < 1500 && glm::length(agent->transform()->position() - goal) > 0.3f; ++i) {
    engine.Step(0.02);
    const vec3 p = agent->transform()->position();
    ASSERT_FALSE(std::abs(p.x - 32) < 1 && p.z > 14 && p.z < 50) << "walked through the wall at " << p.x << ", " << p.z;
    fastest = std::max(fastest, agent->currentSpeed());
    lowest = std::min(lowest, p.y - terrain->SampleHeight(p));
    highest = std::max(highest, p.y - terrain->SampleHeight(p));
  }
  EXPECT_NEAR(glm::length(agent->transform()->position() - goal), 0, 0.3f);
  EXPECT_NEAR(fastest, 3, 0.1f);  // its configured speed
  // On the ground all the way, never under it: a ray cast down from the body meets it. (Over
  // the ridge the mesh's surface lies up to about half a metre above the curved ground.)
  EXPECT_GE(lowest, 0);
  EXPECT_LE(highest, 0.6f);
}

// Taken out of the crowd on its way and put back, an agent walks on from where it has got to,
// and arrives.
TEST_F(NavigationTest, AnAgentLeavesAndRejoinsTheCrowdOnItsWay) {
  MakeField();
  MakeWall({32, 3, 32}, {2, 4, 36});
  ASSERT_TRUE(navigation->Bake("field"));
  NavMeshAgent* agent = MakeAgent({10, 1, 32});
  Run(0.02f);
  const vec3 goal(54, 1, 32);
  ASSERT_TRUE(agent->SetDestination(goal));
  Run(2);
  agent->inCrowd = false;
  const vec3 left = agent->transform()->position();
  Run(0.02f);
  EXPECT_FALSE(agent->isOnNavMesh());
  Run(3);
  const vec3 alone = agent->transform()->position();
  EXPECT_NEAR(glm::length(alone - left), 3 * 3.02f, 0.5f);  // at full speed from the first step
  EXPECT_NEAR(agent->currentSpeed(), 3, 0.05f);
  agent->inCrowd = true;
  Run(0.02f);
  EXPECT_TRUE(agent->isOnNavMesh());
  for (int i = 0; i < 1500 && glm::length(agent->transform()->position() - goal) > 0.3f; ++i) {
    engine.Step(0.02);
    const vec3 p = agent->transform()->position();
    ASSERT_FALSE(std::abs(p.x - 32) < 1 && p.z > 14 && p.z < 50) << "walked through the wall at " << p.x << ", " << p.z;
  }
  EXPECT_NEAR(glm::length(agent->transform()->position() - goal), 0, 0.3f);

  // Alone, a new destination is a new way; moved by hand, it goes on from there.
  agent->inCrowd = false;
  ASSERT_TRUE(agent->SetDestination({10, 1, 32}));
  Run(1);
  agent->transform()->SetPosition({54, 1, 60});
  Run(25);
  EXPECT_NEAR(glm::length(agent->transform()->position() - vec3(10, 1, 32)), 0, 0.3f);
  EXPECT_FALSE(agent->hasPath());
}

// At speed 0 an agent keeps its destination (the crowd is spared its path meanwhile): it
// stands, still has a path, and walks on, to the last destination it was given, once it may.
TEST_F(NavigationTest, AnAgentStoppedBySpeedZeroWalksOnToItsLatestDestination) {
  MakeField();
  ASSERT_TRUE(navigation->Bake("field"));
  NavMeshAgent* agent = MakeAgent({10, 1, 10});
  Run(0.02f);
  ASSERT_TRUE(agent->SetDestination({20, 1, 10}));
  Run(1);
  agent->speed = 0;
  Run(1);
  EXPECT_TRUE(agent->hasPath());
  agent->speed = 3;  // on to the same destination
  Run(6);
  EXPECT_NEAR(glm::length(agent->transform()->position() - vec3(20, 1, 10)), 0, 0.3f);

  ASSERT_TRUE(agent->SetDestination({40, 1, 10}));
  Run(1);
  agent->speed = 0;
  Run(2);  // comes to rest
  const vec3 stopped = agent->transform()->position();
  EXPECT_GT(stopped.x, 11);
  ASSERT_TRUE(agent->SetDestination({stopped.x, 1, 40}));  // given while standing
  Run(1);
  EXPECT_LT(glm::length(agent->transform()->position() - stopped), 0.05f);
  EXPECT_TRUE(agent->hasPath());
  agent->speed = 3;
  Run(15);
  EXPECT_NEAR(glm::length(agent->transform()->position() - vec3(stopped.x, 1, 40)), 0, 0.3f);
}

TEST_F(NavigationTest, TurnsToFaceItsWayUnlessToldNotTo) {
  MakeField();
  ASSERT_TRUE(navigation->Bake("field"));
  NavMeshAgent* turning = MakeAgent({10, 1, 10});
  NavMeshAgent* fixed = MakeAgent({10, 1, 30});
  fixed->updateRotation = false;
  Run(0.02f);
  turning->SetDestination({40, 1, 10});  // along +x
  fixed->SetDestination({40, 1, 30});
  Run(3);
  EXPECT_NEAR(turning->transform()->eulerAngles().y, 90, 2);
  EXPECT_EQ(fixed->transform()->rotation(), math::kIdentity);
}

TEST_F(NavigationTest, StopsAtTheStoppingDistance) {
  MakeField();
  ASSERT_TRUE(navigation->Bake("field"));
  NavMeshAgent* agent = MakeAgent({10, 1, 10});
  agent->stoppingDistance = 5;
  Run(0.02f);
  agent->SetDestination({30, 1, 10});
  Run(12);
  EXPECT_NEAR(agent->transform()->position().x, 25, 1);
  EXPECT_LT(agent->currentSpeed(), 0.05f);
}

TEST_F(NavigationTest, DisabledAgentKeepsItsPlaceAndIsWarpedWhenEnabledElsewhere) {
  MakeField();
  ASSERT_TRUE(navigation->Bake("field"));
  NavMeshAgent* agent = MakeAgent({10, 1, 10});
  Run(0.02f);
  agent->SetDestination({50, 1, 10});
  Run(1);
  agent->SetEnabled(false);
  const vec3 stopped = agent->transform()->position();
  EXPECT_GT(stopped.x, 11);
  Run(1);
  EXPECT_EQ(agent->transform()->position(), stopped);
  EXPECT_FALSE(agent->isOnNavMesh());

  // Parked elsewhere and released, as the enemy pool does.
  agent->transform()->SetPosition({20, 1, 40});
  agent->SetEnabled(true);
  agent->SetDestination({20, 1, 50});
  Run(0.02f);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_NEAR(agent->transform()->position().z, 40, 0.2f);
  Run(6);
  EXPECT_NEAR(glm::length(agent->transform()->position() - vec3(20, 1, 50)), 0, 0.3f);
}

TEST_F(NavigationTest, OffTheMeshTargetsAndAgents) {
  MakeField();
  MakeWall({32, 2, 32}, {8, 4, 8});
  ASSERT_TRUE(navigation->Bake("field"));
  Log::ResetOnce();
  LogCapture log;

  // Created where there is no mesh: waits and says so once.
  NavMeshAgent* lost = MakeAgent({200, 1, 200});
  Run(0.1f);
  EXPECT_FALSE(lost->isOnNavMesh());
  EXPECT_EQ(lost->transform()->position(), vec3(200, 1, 200));
  EXPECT_EQ(log.Count(LogLevel::Warning, "not on the walkable mesh"), 1);

  NavMeshAgent* agent = MakeAgent({10, 1, 32});
  Run(0.02f);
  // A target inside the obstacle: the agent goes to the nearest reachable point, by its edge
  // (4 m from the centre, and the agent's radius).
  ASSERT_TRUE(agent->SetDestination({32, 1, 32}));
  Run(15);
  const vec3 p = agent->transform()->position();
  EXPECT_NEAR(std::max(std::abs(p.x - 32), std::abs(p.z - 32)), 4.5f, 0.6f);
  EXPECT_NEAR(glm::length(p - agent->destination()), 0, 0.3f);

  // Far from any mesh, or not a point at all: refused, course kept.
  EXPECT_FALSE(agent->SetDestination({500, 1, 500}));
  EXPECT_FALSE(agent->SetDestination({std::nanf(""), 0, 0}));
  EXPECT_EQ(log.Count(LogLevel::Warning, "no walkable mesh near"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "non-finite"), 1);
  EXPECT_NEAR(agent->destination().x, p.x, 0.6f);
}

TEST_F(NavigationTest, NoTerrainOrAFieldWithoutSurfaceGivesNoMesh) {
  EXPECT_FALSE(navigation->Bake("empty"));
  LogCapture log;
  GameObject::Create("Terrain")->AddComponent<Terrain>()->SetData(TerrainData{});
  EXPECT_FALSE(navigation->Bake("empty"));
  NavMeshAgent* agent = MakeAgent({1, 1, 1});
  agent->SetDestination({5, 1, 5});
  Run(0.1f);
  EXPECT_EQ(agent->transform()->position(), vec3(1, 1, 1));
  EXPECT_EQ(log.Count(LogLevel::Warning, "no walkable mesh"), 2);  // the bake's and the agents'

  TerrainData vast;
  vast.resolution = 3;
  vast.sizeX = vast.sizeZ = 1e7f;
  vast.heights.assign(9, 0);
  GameObject::Create("Vast")->AddComponent<Terrain>()->SetData(vast);
  EXPECT_FALSE(navigation->Bake("vast"));
  EXPECT_EQ(log.Count(LogLevel::Warning, "too large"), 1);
}

TEST(NavigationBakeCache, SecondLoadOfASceneDoesNotBakeAgain) {
  Engine engine;
  engine.AddSystem<PhysicsWorld>();
  auto* navigation = engine.AddSystem<NavigationSystem>();
  static float wallX = 32;
  engine.RegisterScene("Meadow", [](Scene&) {
    MakeField();
    MakeWall({wallX, 2, 32}, {2, 4, 20});
  });
  engine.RegisterScene("Other", [](Scene&) { MakeField(0.05f); });

  engine.LoadScene("Meadow");
  engine.Step(0.02);
  ASSERT_NE(navigation->navMesh(), nullptr);
  EXPECT_EQ(navigation->bakeCount(), 1);
  const int polygons = navigation->navMesh()->polygonCount();

  engine.LoadScene("Other");
  engine.Step(0.02);
  EXPECT_EQ(navigation->bakeCount(), 2);
  engine.LoadScene("Meadow");
  engine.Step(0.02);
  EXPECT_EQ(navigation->bakeCount(), 2);  // from the cache
  EXPECT_EQ(navigation->navMesh()->polygonCount(), polygons);
  vec3 onMesh;
  EXPECT_FALSE(navigation->SamplePosition({32, 1, 32}, 0.3f, onMesh));  // the wall is still cut out
  EXPECT_TRUE(navigation->SamplePosition({10, 1, 10}, 0.3f, onMesh));

  // The same name with other content bakes afresh.
  wallX = 20;
  engine.LoadScene("Meadow");
  engine.Step(0.02);
  EXPECT_EQ(navigation->bakeCount(), 3);
  EXPECT_TRUE(navigation->SamplePosition({32, 1, 32}, 0.3f, onMesh));
}

TEST(NavigationWithoutSystem, AgentsSaySoOnce) {
  Engine engine;
  Log::ResetOnce();
  LogCapture log;
  NavMeshAgent* a = MakeAgent({1, 0, 1});
  MakeAgent({2, 0, 2});
  EXPECT_FALSE(a->SetDestination({5, 0, 5}));
  engine.Step(0.02);
  EXPECT_EQ(a->transform()->position(), vec3(1, 0, 1));
  EXPECT_EQ(log.Count(LogLevel::Warning, "without a NavigationSystem"), 1);
}

}  // namespace
