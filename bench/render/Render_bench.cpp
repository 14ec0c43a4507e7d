// Frames of a field of low-poly objects, drawn offscreen with the GL renderer.
#include <benchmark/benchmark.h>

#include "bench/support/RockField.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/window/WindowSystem.h"

using namespace engine;

namespace {

// One iteration: one frame of 2,000 objects (200k triangles) at 1280 × 720, with one eye
// view (mono) or two side by side (stereo).
void BM_RenderScene(benchmark::State& state, bool stereo) {
  Engine engine;
  RenderSystem* render = bench::OpenOffscreenRenderer(engine, 1280, 720);
  if (!render) {
    state.SkipWithError("no GL context");
    return;
  }
  auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  camera->stereo = stereo;
  // High enough that the whole field is in the mono view.
  camera->transform()->SetPosition({0, 30, -12});
  camera->transform()->SetEulerAngles({50, 0, 0});
  bench::CreateRockField();
  engine.StepFrames(3, 1.0 / 60);
  for (auto _ : state) {
    engine.Step(1.0 / 60);
    render->WaitForGpu();  // the driver draws on its own threads: count the whole frame
  }
  state.counters["drawn"] = render->stats().drawn;
  state.counters["triangles"] = render->stats().triangles;
  state.SetLabel(render->backendName());
}
BENCHMARK_CAPTURE(BM_RenderScene, mono, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderScene, stereo, true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
