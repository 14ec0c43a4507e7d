// A frame of the free roam with N navigating animals on the real landscape, the player walking
// a loop and turning its head so animals keep coming into view and leaving it. Beside it, on
// the same agents in the same run, the raw Detour crowd step alone: as the game sets the
// agents up (detour_ms) and with every agent in the crowd at Detour's full settings
// (detour_full_ms). What the herd does in that walk, counted. And the real scene drawn,
// hand-held and in the viewer.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/FrameTimes.h"
#include "bench/support/Screenshots.h"
#include "content/landscape/Landscape.h"
#include "content/scenes/FaunariaAnimals.h"
#include "content/scenes/FaunariaObstacles.h"
#include "content/scenes/PlayFaunaria.h"
#include "content/scenes/PlaySession.h"
#include "content/scenes/PlayerRig.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/window/WindowSystem.h"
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
  // As the free roam lays it: the animals' ground rays look for the terrain on this layer.
  landscape.terrain->SetLayer(content::kGroundLayer);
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
void Walk(content::PlaySession& s, double t) {
  const float heading = static_cast<float>(t) * 3.3f + 40 * static_cast<float>(std::sin(t * 1.1));
  s.TurnView(math::Euler(8, heading, 0));
}

// Every animal back in the crowd (unseen walkers too) with Detour's full settings (avoidance
// and separation for all, standing or not): what the same agents would cost without the game's
// choices.
void FullCrowdSettings() {
  for (AnimalAI* a : Engine::Current()->FindObjectsOfType<AnimalAI>()) {
    if (!a->agent) continue;
    a->agent->inCrowd = true;
    a->agent->SetEnabled(true);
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

bool Walking(const AnimalAI& a) {
  return a.currentState == Enums::AnimalStates::walk || a.currentState == Enums::AnimalStates::run;
}

void Counters(benchmark::State& state, int64_t frames, int64_t allocations) {
  int shown = 0, moving = 0, hiddenWalking = 0;
  for (AnimalAI* a : Engine::Current()->FindObjectsOfType<AnimalAI>()) {
    shown += a->IsShown() ? 1 : 0;
    if (a->agent && a->agent->enabled() && !a->IsShown()) ++hiddenWalking;
    moving += Walking(*a) ? 1 : 0;
  }
  state.counters["shown"] = shown;
  state.counters["walking"] = moving;
  state.counters["hidden_walking"] = hiddenWalking;  // walking on unseen, alone
  if (auto* r = Engine::Current()->GetSystem<RenderSystem>()) {
    state.counters["views"] = r->stats().views;
    state.counters["drawn"] = r->stats().drawn;
    state.counters["triangles"] = r->stats().triangles;
  }
  if (dtCrowd* crowd = NavigationSystem::Current() ? NavigationSystem::Current()->crowd() : nullptr) {
    int inCrowd = 0;
    for (int i = 0; i < crowd->getAgentCount(); ++i) inCrowd += crowd->getAgent(i)->active ? 1 : 0;
    state.counters["in_crowd"] = inCrowd;
  }
  if (PhysicsWorld* physics = PhysicsWorld::Current()) state.counters["trigger_contacts"] = physics->contactCount();
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

// The crowd scene loaded and the walk begun, into the swing of it: animals near the player
// have started to wander. Returns the walk's time.
double StartCrowdWalk(content::PlaySession& s, int count) {
  Screen::SetSize(1280, 720);  // the null renderer gathers and culls for a screen of this size
  s.engine.RegisterScene("FaunariaCrowd", [count](Scene& scene) { BuildCrowd(scene, count); });
  s.engine.LoadScene("FaunariaCrowd");
  s.input->Push(InputEvent::Key(KeyCode::W, true));
  double t = 0;
  for (int i = 0; i < 500; ++i, t += s.kFrame) {
    Walk(s, t);
    s.Step();
  }
  return t;
}

void BM_FaunariaFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  content::PlaySession s({.maxAgents = count + 64}, Enums::SceneType::faunaria);
  double t = StartCrowdWalk(s, count);
  const int64_t before = bench::AllocationCount().load();
  int64_t frames = 0;
  FrameTimings split;
  for (auto _ : state) {
    Walk(s, t);
    s.Step();
    t += s.kFrame;
    ++frames;
    const FrameTimings& last = s.engine.frameTimings();
    split.update += last.update;
    split.physics += last.physics;
    split.drawing += last.drawing;
  }
  Counters(state, frames, bench::AllocationCount().load() - before);
  // Where the frame goes: the crowd step is in the update, the view tests and contacts in the
  // physics, gathering and culling in the drawing.
  const double perFrameMs = 1000.0 / static_cast<double>(frames);
  state.counters["update_ms"] = split.update * perFrameMs;
  state.counters["physics_ms"] = split.physics * perFrameMs;
  state.counters["drawing_ms"] = split.drawing * perFrameMs;
  state.counters["detour_ms"] = RawCrowdMilliseconds(50);
  FullCrowdSettings();
  state.counters["detour_full_ms"] = RawCrowdMilliseconds(50);
}
// The same 300 frames of the walk at every size, so each size is measured in the same stretch
// of play (how many have started to wander grows with the time played).
BENCHMARK(BM_FaunariaFrame)->Arg(100)->Arg(1000)->Arg(2500)->Arg(5000)->Iterations(300)->Unit(benchmark::kMillisecond);

// What the herd does in those same 300 frames, averaged a frame: how many animals are shown,
// walk (in the crowd, or alone out of view) and touch. A frame's work follows these. On one
// landscape a bigger herd touches more often, and each touch sends one of the two walking, so
// touches and walkers grow faster than the herd. Its time includes counting: no frame time.
void BM_FaunariaHerdWork(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  content::PlaySession s({.maxAgents = count + 64}, Enums::SceneType::faunaria);
  double t = StartCrowdWalk(s, count);
  const std::vector<AnimalAI*> animals = Engine::Current()->FindObjectsOfType<AnimalAI>();  // none leaves the walk
  double shown = 0, walking = 0, walkingInCrowd = 0, contacts = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    Walk(s, t);
    s.Step();
    t += s.kFrame;
    ++frames;
    for (const AnimalAI* a : animals) {
      shown += a->IsShown() ? 1 : 0;
      if (!Walking(*a)) continue;
      ++walking;
      if (a->agent && a->agent->enabled() && a->agent->inCrowd) ++walkingInCrowd;
    }
    contacts += PhysicsWorld::Current()->contactCount();
  }
  const double n = static_cast<double>(frames);
  state.counters["shown"] = shown / n;
  state.counters["walking"] = walking / n;
  state.counters["walking_in_crowd"] = walkingInCrowd / n;
  state.counters["trigger_contacts"] = contacts / n;
  state.SetLabel("counts a frame; the time includes counting");
}
BENCHMARK(BM_FaunariaHerdWork)->Arg(100)->Arg(1000)->Arg(2500)->Arg(5000)->Iterations(300)->Unit(benchmark::kMillisecond);

// The real scene drawn, every frame finished (shown in a window, or waited for offscreen)
// before the next: 600 frames of the walk after 200 to settle in (and the dynamic
// resolution to find its scale).
void FaunariaRendered(benchmark::State& state, content::PlaySession::Options options, const std::string& name) {
  engine::Application::SetTargetFrameRate(0);
  for (auto _ : state) {
    content::PlaySession s(options, Enums::SceneType::faunaria);
    auto* window = s.engine.GetSystem<WindowSystem>();
    if (!window->hasContext() || (options.window && window->mode() != DisplayMode::Window)) {
      state.SkipWithError("no GL context or no window (run under xvfb-run for the window)");
      return;
    }
    if (options.vr && !s.vrRunning()) {
      state.SkipWithError("VR did not start");
      return;
    }
    s.engine.LoadScene(content::kPlayFaunaria);
    s.input->Push(InputEvent::Key(KeyCode::W, true));
    RenderSystem* render = s.engine.GetSystem<RenderSystem>();
    double t = 0;
    for (int i = 0; i < 200; ++i, t += s.kFrame) {
      Walk(s, t);
      s.Step();
    }
    bench::FrameTimes times;
    double scale = 0, presentSeconds = 0;
    const int64_t before = bench::AllocationCount().load();
    for (int i = 0; i < 600; ++i, t += s.kFrame) {
      times.Time([&] {
        Walk(s, t);
        s.Step();
      });
      scale += render->sceneTarget().scale();
      presentSeconds += window->lastPresentSeconds();
    }
    times.Report(state, &render->stats());
    Counters(state, times.frames(), bench::AllocationCount().load() - before);
    state.counters["fps"] = static_cast<double>(times.frames()) / times.totalSeconds();
    state.counters["scale"] = scale / static_cast<double>(times.frames());
    state.counters["present_ms"] = 1000 * presentSeconds / static_cast<double>(times.frames());
    state.SetLabel(render->backendName());
    bench::SaveShot(*render, name);
  }
}

content::PlaySession::Options Drawn(int width, int height, bool vr, bool dynamic, bool window = false) {
  content::PlaySession::Options o;
  o.renderWidth = width;
  o.renderHeight = height;
  o.vr = vr;
  o.dynamicResolution = dynamic;
  o.window = window;
  return o;
}

// Hand-held and in the viewer, at two screen sizes, at full resolution and dynamic; and in a
// window.
const bool registered = [] {
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
    for (const bool vr : {false, true}) {
      for (const bool dynamic : {false, true}) {
        const std::string name = std::string("BM_FaunariaFrameRendered") + (vr ? "Vr/" : "/") + std::to_string(w) + "x" +
                                 std::to_string(h) + (dynamic ? "/dynamic" : "");
        benchmark::RegisterBenchmark(name.c_str(), FaunariaRendered, Drawn(w, h, vr, dynamic), name)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseManualTime();
      }
    }
  }
  for (const bool dynamic : {false, true}) {
    const std::string name = std::string("BM_FaunariaFrameWindow/1280x720") + (dynamic ? "/dynamic" : "");
    benchmark::RegisterBenchmark(name.c_str(), FaunariaRendered, Drawn(1280, 720, false, dynamic, true), name)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->UseManualTime();
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
