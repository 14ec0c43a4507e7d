// Frames of a field of low-poly objects, drawn offscreen with the GL renderer.
#include <benchmark/benchmark.h>

#include <cmath>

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

// A sphere of 10 slices × 6 stacks: 100 triangles.
MeshPtr LowPolySphere() {
  auto mesh = std::make_shared<Mesh>("Sphere");
  constexpr int kSlices = 10, kStacks = 6;
  for (int s = 0; s <= kStacks; ++s) {
    const float polar = math::kPi * static_cast<float>(s) / kStacks;
    for (int i = 0; i <= kSlices; ++i) {
      const float azimuth = 2 * math::kPi * static_cast<float>(i) / kSlices;
      const vec3 p(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
      mesh->vertices.push_back(p * 0.5f);
      mesh->colors.emplace_back(0.4f + 0.5f * p.y, 0.6f, 0.3f, 1);
    }
  }
  for (int s = 0; s < kStacks; ++s) {
    for (int i = 0; i < kSlices; ++i) {
      const uint32_t a = static_cast<uint32_t>(s * (kSlices + 1) + i), b = a + kSlices + 1;
      if (s != 0) mesh->triangles.insert(mesh->triangles.end(), {a, a + 1, b});
      if (s != kStacks - 1) mesh->triangles.insert(mesh->triangles.end(), {a + 1, b + 1, b});
    }
  }
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

// One iteration: one frame of 2,000 objects (200k triangles) at 1280 × 720, with one eye
// view (mono) or two side by side (stereo).
void BM_RenderScene(benchmark::State& state, bool stereo) {
  Engine engine;
  WindowOptions options;
  options.offscreen = true;
  options.width = 1280;
  options.height = 720;
  auto* window = engine.AddSystem<WindowSystem>(options);
  if (!window->hasContext()) {
    state.SkipWithError("no GL context");
    return;
  }
  auto* render = engine.AddSystem<RenderSystem>(RenderSystem::CreateGlBackend());
  auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  camera->stereo = stereo;
  // High enough that the whole field is in the mono view.
  camera->transform()->SetPosition({0, 30, -12});
  camera->transform()->SetEulerAngles({50, 0, 0});
  GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({50, 30, 0});
  const MeshPtr sphere = LowPolySphere();
  auto material = std::make_shared<Material>("LitFlat");
  // A 50 × 40 field ahead of the camera.
  for (int z = 0; z < 40; ++z) {
    for (int x = 0; x < 50; ++x) {
      GameObject* o = GameObject::Create("Rock");
      o->transform()->SetPosition({(static_cast<float>(x) - 24.5f) * 1.2f, 0, static_cast<float>(z) * 1.2f + 2});
      o->AddComponent<MeshFilter>()->mesh = sphere;
      o->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
  }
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
