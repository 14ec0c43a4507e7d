// The bake of a 256 m terrain with 20 obstacles, its cached load, and crowd steps through our
// agents and through Detour directly on the same mesh.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <vector>

#include "bench/physics/BenchScene.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

struct NavScene {
  Engine engine;
  PhysicsWorld* physics = engine.AddSystem<PhysicsWorld>();
  NavigationSystem* navigation;
  Terrain* terrain;
  std::vector<Bounds> obstacles;

  explicit NavScene(int threads = 2) {
    NavMeshBuildSettings settings;
    settings.threads = threads;
    navigation = engine.AddSystem<NavigationSystem>(settings);
    Random::InitState(5);
    terrain = bench::MakeHills();
    for (int i = 0; i < 20; ++i) {
      GameObject* o = GameObject::Create("Rock");
      vec3 p(Random::Range(20.0f, 236.0f), 0, Random::Range(20.0f, 236.0f));
      p.y = terrain->SampleHeight(p);
      o->transform()->SetPosition(p);
      const vec3 size(Random::Range(2.0f, 8.0f), 4, Random::Range(2.0f, 8.0f));
      o->AddComponent<BoxCollider>([&](BoxCollider& b) { b.SetSize(size); });
      obstacles.push_back(o->AddComponent<NavMeshObstacle>()->Footprints().front());
    }
  }

  vec3 RandomPoint() const {
    vec3 p(Random::Range(5.0f, 251.0f), 0, Random::Range(5.0f, 251.0f));
    vec3 onMesh;
    navigation->SamplePosition(p + vec3(0, terrain->SampleHeight(p), 0), 4, onMesh);
    return onMesh;
  }
};

// One iteration: a full bake on two worker threads.
void BM_NavBake(benchmark::State& state) {
  NavScene scene(static_cast<int>(state.range(0)));
  int tiles = 0;
  for (auto _ : state) {
    auto data = NavMeshBaker::Bake(*scene.terrain, scene.obstacles, scene.navigation->settings());
    tiles = static_cast<int>(data->tiles.size());
  }
  state.counters["tiles"] = tiles;
}
BENCHMARK(BM_NavBake)->Arg(1)->Arg(2)->Arg(0)->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime();

// One iteration: a second load of a scene already baked (inputs checked, mesh loaded).
void BM_NavBakeCached(benchmark::State& state) {
  NavScene scene;
  scene.navigation->Bake("Meadow");
  for (auto _ : state) scene.navigation->Bake("Meadow");
  state.counters["bakes"] = scene.navigation->bakeCount();
}
BENCHMARK(BM_NavBakeCached)->Unit(benchmark::kMillisecond);

constexpr float kStep = 0.02f;

// One iteration: one crowd update of N agents that keep walking. Each is sent on again every
// frame (SetDestination, as the predators chase the player) and gets a new far destination
// when it arrives, so /100 and /1000 measure the same state: agents under way.
void BM_CrowdStep(benchmark::State& state) {
  NavScene scene(0);
  scene.navigation->Bake("Meadow");
  std::vector<NavMeshAgent*> agents;
  std::vector<vec3> destinations;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* o = GameObject::Create("Agent");
    o->transform()->SetPosition(scene.RandomPoint());
    agents.push_back(o->AddComponent<NavMeshAgent>());
    destinations.push_back(scene.RandomPoint());
  }
  scene.navigation->Step(kStep);
  double moving = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < agents.size(); ++i) {
      if (agents[i]->hasPath() && agents[i]->remainingDistance() < 1.5f) destinations[i] = scene.RandomPoint();
      agents[i]->SetDestination(destinations[i]);
    }
    scene.navigation->Step(kStep);
    int walking = 0;
    for (const NavMeshAgent* a : agents) walking += a->currentSpeed() > 0.1f ? 1 : 0;
    moving += walking;
    ++frames;
  }
  // The share of agents under way, averaged over the frames: near 1 at every N.
  state.counters["moving"] = moving / static_cast<double>(frames * state.range(0));
}
BENCHMARK(BM_CrowdStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same crowd on the same mesh through Detour alone, positions copied out as our layer
// does.
void BM_CrowdStepDetour(benchmark::State& state) {
  NavScene scene(0);
  scene.navigation->Bake("Meadow");
  const NavMesh& mesh = *scene.navigation->navMesh();
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(1024, 1, mesh.detour());
  dtCrowdAgentParams p{};
  p.radius = 0.5f;
  p.height = 2;
  p.maxAcceleration = 8;
  p.maxSpeed = 3.5f;
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.separationWeight = 2;
  const float extents[3] = {2, 4, 2};
  std::vector<int> ids;
  for (int i = 0; i < state.range(0); ++i) {
    const vec3 at = scene.RandomPoint();
    ids.push_back(crowd->addAgent(&at.x, &p));
  }
  crowd->update(kStep, nullptr);
  for (int id : ids) {
    const vec3 to = scene.RandomPoint();
    dtPolyRef ref;
    float nearest[3];
    crowd->getNavMeshQuery()->findNearestPoly(&to.x, extents, crowd->getFilter(0), &ref, nearest);
    crowd->requestMoveTarget(id, ref, nearest);
  }
  crowd->update(kStep, nullptr);
  std::vector<vec3> positions(ids.size());
  for (auto _ : state) {
    crowd->update(kStep, nullptr);
    for (size_t i = 0; i < ids.size(); ++i) {
      const float* n = crowd->getAgent(ids[i])->npos;
      positions[i] = {n[0], n[1], n[2]};
    }
    benchmark::DoNotOptimize(positions.data());
  }
  dtFreeCrowd(crowd);
}
BENCHMARK(BM_CrowdStepDetour)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
