// A frame of the free roam with N navigating animals on the real landscape, the player walking
// a loop and turning its head so animals keep coming into view and leaving it. Beside it, on
// the same agents in the same run, the raw Detour crowd step alone: as the game sets the
// agents up (detour_ms) and with every agent in the crowd at Detour's full settings
// (detour_full_ms). And the real scene drawn.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <chrono>
#include <cmath>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "content/landscape/Landscape.h"
#include "content/scenes/FaunariaAnimals.h"
#include "content/scenes/FaunariaObstacles.h"
#include "content/scenes/PlayFaunaria.h"
#include "content/scenes/PlaySession.h"
#include "content/scenes/PlayerRig.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/animals/AnimalAI.h"
#include "game/animals/AnimalWalkableArea.h"
#include "game/core/GameGlobal.h"
#include "game/hunt/CardboardReticle.h"
#include "game/hunt/InGameManager.h"
#include "game/hunt/Player.h"

using namespace engine;

namespace {

constexpr float kSpread = 200;  // animals stand anywhere in this square around the origin
const char* const kSpecies[] = {"deer", "zebra", "horse", "cow", "sheep", "goat", "pig", "giraffe"};

// The real landscape, obstacles and player with `count` navigating animals spread over it.
void BuildCrowd(Scene& scene, int count) {
  GameGlobal::sceneType = Enums::SceneType::faunaria;
  const content::LandscapeObjects landscape = content::BuildLandscape(scene);
  const Terrain* terrain = landscape.terrain->GetComponent<Terrain>();
  auto ground = [terrain](float x, float z) { return vec3(x, terrain->SampleHeight({x, 0, z}), z); };
  content::PlayerRig rig = content::CreatePlayerRig(ground(0, 0), content::PlayerKind::Roamer);
  GameObject::Create("InGameManager")->AddComponent<InGameManager>([&](InGameManager& m) {
    m.cardboardReticle = rig.reticle;
  });
  content::CreateObstacles(content::FaunariaLayout::kObstacleRadius);
  GameObject* area = GameObject::Create("CrowdArea");
  area->transform()->SetLocalScale({kSpread, 1, kSpread});
  area->AddComponent<AnimalWalkableArea>();
  RandomStream random(77);
  const content::RoamWorld world{rig.player, rig.camera, area->transform()};
  for (int i = 0; i < count; ++i) {
    const vec3 p = ground(random.Range(-kSpread / 2, kSpread / 2), random.Range(-kSpread / 2, kSpread / 2));
    content::CreateNavigatingAnimal(kSpecies[i % 8], p, random.Range(0.0f, 360.0f), world);
  }
}

// The player walks forward (the W key) round a loop of about 35 m, looking ±40° about its way.
void Walk(double t) {
  const float heading = static_cast<float>(t) * 3.3f + 40 * static_cast<float>(std::sin(t * 1.1));
  if (Camera* c = Camera::main()) c->transform()->SetRotation(math::Euler(8, heading, 0));
}

// Every animal back in the crowd with Detour's full settings (avoidance and separation for
// all, standing or not): what the same agents would cost without the game's choices.
void FullCrowdSettings() {
  for (AnimalAI* a : Engine::Current()->FindObjectsOfType<AnimalAI>()) {
    if (a->agent) a->agent->SetEnabled(true);
  }
  NavigationSystem* nav = NavigationSystem::Current();
  nav->Step(0);  // joins them; no time passes
  dtCrowd* crowd = nav->crowd();
  for (int i = 0; crowd && i < crowd->getAgentCount(); ++i) {
    const dtCrowdAgent* agent = crowd->getAgent(i);
    if (!agent->active) continue;
    dtCrowdAgentParams p = agent->params;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.collisionQueryRange = p.radius * 12;
    crowd->updateAgentParameters(i, &p);
  }
}

double RawCrowdMilliseconds(int steps) {
  dtCrowd* crowd = NavigationSystem::Current()->crowd();
  if (!crowd) return 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < steps; ++i) crowd->update(static_cast<float>(content::PlaySession::kFrame), nullptr);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / steps;
}

void Counters(benchmark::State& state, int64_t frames, int64_t allocations) {
  int shown = 0, moving = 0;
  for (AnimalAI* a : Engine::Current()->FindObjectsOfType<AnimalAI>()) {
    shown += a->IsShown() ? 1 : 0;
    moving += a->currentState == Enums::AnimalStates::walk || a->currentState == Enums::AnimalStates::run ? 1 : 0;
  }
  state.counters["shown"] = shown;
  state.counters["walking"] = moving;
  if (auto* r = Engine::Current()->GetSystem<RenderSystem>()) {
    state.counters["drawn"] = r->stats().drawn;
    state.counters["triangles"] = r->stats().triangles;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

void BM_FaunariaFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  content::PlaySession s({.maxAgents = count + 64}, Enums::SceneType::faunaria);
  Screen::SetSize(1280, 720);  // the null renderer gathers and culls for a screen of this size
  s.engine.RegisterScene("FaunariaCrowd", [count](Scene& scene) { BuildCrowd(scene, count); });
  s.engine.LoadScene("FaunariaCrowd");
  s.input->Push(InputEvent::Key(KeyCode::W, true));
  double t = 0;
  // Into the swing of it: animals near the player have started to wander.
  for (int i = 0; i < 500; ++i, t += s.kFrame) {
    Walk(t);
    s.Step();
  }
  const int64_t before = bench::AllocationCount().load();
  int64_t frames = 0;
  for (auto _ : state) {
    Walk(t);
    s.Step();
    t += s.kFrame;
    ++frames;
  }
  Counters(state, frames, bench::AllocationCount().load() - before);
  state.counters["detour_ms"] = RawCrowdMilliseconds(50);
  FullCrowdSettings();
  state.counters["detour_full_ms"] = RawCrowdMilliseconds(50);
}
BENCHMARK(BM_FaunariaFrame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The real scene drawn at 1280x720, each frame finished (glFinish) before the next.
void BM_FaunariaFrameRendered(benchmark::State& state) {
  content::PlaySession s({.renderWidth = 1280, .renderHeight = 720}, Enums::SceneType::faunaria);
  s.engine.LoadScene(content::kPlayFaunaria);
  s.input->Push(InputEvent::Key(KeyCode::W, true));
  double t = 0;
  RenderSystem* render = s.engine.GetSystem<RenderSystem>();
  for (int i = 0; i < 200; ++i, t += s.kFrame) {
    Walk(t);
    s.Step();
    render->WaitForGpu();  // else the first timed frame waits for every frame queued before it
  }
  const int64_t before = bench::AllocationCount().load();
  int64_t frames = 0;
  for (auto _ : state) {
    Walk(t);
    s.Step();
    render->WaitForGpu();
    t += s.kFrame;
    ++frames;
  }
  Counters(state, frames, bench::AllocationCount().load() - before);
}
BENCHMARK(BM_FaunariaFrameRendered)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
