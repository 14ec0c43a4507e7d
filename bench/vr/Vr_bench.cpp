// What VR costs: the same scene drawn mono and through the VR runtime (two eyes and the lens
// pass), the lens pass alone at 1920 × 1080, the head pose, and the real hunt drawn in normal
// and in VR mode at 1280 × 720. Every drawn frame is finished (glFinish) before the next.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>

#include "bench/support/AllocationCounter.h"
#include "bench/support/RockField.h"
#include "content/scenes/QuarrymarkSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/vr/VrSystem.h"
#include "engine/window/WindowSystem.h"
#include "game/core/GameGlobal.h"
#include "game/core/PrefsCodec.h"
#include "game/hunt/InGameManager.h"

using namespace engine;

namespace {

// Starts the runtime's subsystems on an engine that is already running.
bool StartVr(Engine& engine, VrSystem& vr) {
  const AsyncOperationPtr op = vr.InitializeLoader();
  for (int i = 0; i < 10 && !op->isDone; ++i) engine.Step(1.0 / 60);
  if (op->failed) return false;
  vr.StartSubsystems();
  return true;
}

// An offscreen renderer of `width` × `height` in `engine`, the VR service and an object tagged
// as the main camera (its camera is the caller's); none without GL, and the run is skipped.
struct VrStage {
  RenderSystem* render = nullptr;
  VrSystem* vr = nullptr;
  GameObject* camera = nullptr;
};
std::optional<VrStage> OpenVrStage(benchmark::State& state, Engine& engine, int width, int height) {
  VrStage stage;
  stage.render = bench::OpenOffscreenRenderer(engine, width, height);
  if (!stage.render) {
    state.SkipWithError("no GL context");
    return std::nullopt;
  }
  stage.vr = engine.AddSystem<VrSystem>(nullptr);
  stage.camera = GameObject::Create("Camera");
  stage.camera->SetTag("MainCamera");
  return stage;
}

// One iteration: one frame of 2,000 objects (200k triangles) at 1280 × 720, one mono view,
// or two eye views into their targets and the lens pass.
void BM_RenderScene(benchmark::State& state, bool vrMode) {
  Log::SetSink([](LogLevel, std::string_view) {});
  Engine engine;
  const std::optional<VrStage> stage = OpenVrStage(state, engine, 1280, 720);
  if (!stage) return;
  RenderSystem* render = stage->render;
  VrSystem* vr = stage->vr;
  GameObject* cameraObject = stage->camera;
  cameraObject->AddComponent<Camera>();
  // High enough that the whole field is in view; the head turns the camera inside it.
  GameObject* rig = GameObject::Create("Rig");
  rig->transform()->SetPosition({0, 30, -12});
  rig->transform()->SetEulerAngles({50, 0, 0});
  cameraObject->transform()->SetParent(rig->transform(), false);
  bench::CreateRockField();
  engine.StepFrames(3, 1.0 / 60);
  if (vrMode && !StartVr(engine, *vr)) {
    state.SkipWithError("VR did not start");
    return;
  }
  engine.StepFrames(3, 1.0 / 60);
  for (auto _ : state) {
    engine.Step(1.0 / 60);
    render->WaitForGpu();
  }
  state.counters["views"] = render->stats().views;
  state.counters["triangles"] = render->stats().triangles;
  if (vrMode) {
    const PixelRect eye = EyeTargetSize(vr->layout(), 0, vr->eyeResolutionScale());
    state.counters["eye_w"] = eye.width;
    state.counters["eye_h"] = eye.height;
  }
  Log::SetSink({});
}
BENCHMARK_CAPTURE(BM_RenderScene, mono, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RenderScene, vr, true)->Unit(benchmark::kMillisecond)->UseRealTime();

// The lens pass alone: an empty scene in VR at 1920 × 1080, so a frame is clearing two eye
// targets to the sky colour and drawing them through the lens meshes.
void BM_DistortionPass(benchmark::State& state) {
  Log::SetSink([](LogLevel, std::string_view) {});
  Engine engine;
  const std::optional<VrStage> stage = OpenVrStage(state, engine, 1920, 1080);
  if (!stage) return;
  RenderSystem* render = stage->render;
  VrSystem* vr = stage->vr;
  stage->camera->AddComponent<Camera>([](Camera& c) { c.clearFlags = CameraClearFlags::SolidColor; });
  if (!StartVr(engine, *vr)) {
    state.SkipWithError("VR did not start");
    return;
  }
  engine.StepFrames(3, 1.0 / 60);
  for (auto _ : state) {
    engine.Step(1.0 / 60);
    render->WaitForGpu();
  }
  state.counters["lens_triangles"] = vr->distortion(0).triangles().size() / 3 * 2;
  Log::SetSink({});
}
BENCHMARK(BM_DistortionPass)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pose read: a frame's worth of sensor samples fused, the head pose and the node queries.
void BM_HeadPose(benchmark::State& state) {
  HeadFusion fusion;
  std::vector<XRNodeState> nodes;
  nodes.reserve(8);
  const NeckModel neck;
  float t = 0;
  const int64_t before = bench::AllocationCount().load();
  for (auto _ : state) {
    t += 0.01f;
    const ImuSample s{vec3(0.01f * std::sin(t), 0.3f, 0.002f), vec3(0.01f, -1, 0), 0.01f};
    fusion.Step(s);
    const HeadPose pose = ComputeHeadPose(fusion.orientation(), neck, 0.064f);
    FillNodeStates(pose, nodes);
    benchmark::DoNotOptimize(nodes.data());
  }
  state.counters["allocs"] = static_cast<double>(bench::AllocationCount().load() - before);
}
BENCHMARK(BM_HeadPose);

// The real hunt, level 8 under way, drawn at 1280 × 720 with every frame finished: hand-held
// and in the viewer.
void BM_HuntFrame(benchmark::State& state, bool vrMode) {
  Log::SetSink([](LogLevel, std::string_view) {});
  GameGlobal::RestoreStartValues();
  content::QuarrymarkSession s({.renderWidth = 1280, .renderHeight = 720});
  VrSystem* vr = s.engine.AddSystem<VrSystem>(nullptr);
  PrefsCodec::SetBool("FirstEnemyLevel", false);
  GameGlobal::levels = std::vector<int32_t>(9, 1);
  GameGlobal::gameLevel = 7;
  GameGlobal::gameMode = vrMode ? Enums::GameMode::vr : Enums::GameMode::normal;
  s.Load();
  if (vrMode && !StartVr(s.engine, *vr)) {
    state.SkipWithError("VR did not start");
    return;
  }
  s.LookAt({0, 1.5f, 30});
  InGameManager::Instance()->StartLevel(7);
  for (int i = 0; i < 600 && InGameManager::Instance()->enemyCount < 6; ++i) s.Step();
  RenderSystem* render = s.engine.GetSystem<RenderSystem>();
  int64_t frames = 0;
  for (auto _ : state) {
    GameGlobal::health = 1000000;  // predators keep arriving; the game must not end
    s.Step();
    render->WaitForGpu();
    ++frames;
  }
  state.counters["views"] = render->stats().views;
  state.counters["triangles"] = render->stats().triangles;
  state.counters["enemies"] = InGameManager::Instance()->enemyCount;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  Log::SetSink({});
}
BENCHMARK_CAPTURE(BM_HuntFrame, normal, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_HuntFrame, vr, true)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
