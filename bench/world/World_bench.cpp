// Generating the content, and drawing the landscape offscreen.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "content/ContentLibrary.h"
#include "content/audio/SoundLibrary.h"
#include "content/animals/AnimalFactory.h"
#include "content/gallery/OffscreenStage.h"
#include "content/landscape/Landscape.h"
#include "content/landscape/TerrainGenerator.h"
#include "engine/render/Shader.h"

namespace {

// Resident memory of this process in bytes, from /proc.
double ResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) * 1024.0;
  }
  return 0;
}

// One iteration: every asset of the library, generated from nothing.
void BM_GenerateContent(benchmark::State& state) {
  // Everything a run makes: models, landscape, clips, and every sound and the music.
  for (auto _ : state) {
    content::ContentLibrary::Clear();
    content::SoundLibrary::ClearShared();
    content::ContentLibrary::Get().GenerateAll();
    benchmark::DoNotOptimize(content::SoundLibrary::Shared());
  }
  state.counters["resident_bytes"] = ResidentBytes();
  state.counters["asset_bytes"] = static_cast<double>(content::ContentLibrary::Get().ApproximateBytes());
}
BENCHMARK(BM_GenerateContent)->Unit(benchmark::kMillisecond);

// One iteration: one frame of the whole landscape at 1280 × 720 from a player's eye height in
// the play area, looking across the meadow to the hills (most vegetation in view), with a
// dozen animals about. Every 30th frame is read back so queued frames cannot hide the cost.
void BM_RenderLandscape(benchmark::State& state) {
  content::OffscreenStage stage(1280, 720);
  if (!stage.ok()) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  content::BuildLandscape(stage.engine().activeScene());
  const auto& data = content::ContentLibrary::Get().landscape().terrainData;
  int i = 0;
  for (const char* species : {"cow", "sheep", "pig", "horse", "deer", "goat", "zebra", "rabbit", "chicken", "elephant", "giraffe", "wolf"}) {
    const float x = 6.0f + 4.0f * static_cast<float>(i % 4), z = 14.0f + 5.0f * static_cast<float>(i / 4);
    content::CreateAnimal(species, engine::vec3(x, content::SurfaceHeight(data, x, z), z), 30.0f * static_cast<float>(i));
    ++i;
  }
  const engine::vec3 eye(-12, content::SurfaceHeight(data, -12, -20) + 1.7f, -20);
  stage.camera()->transform()->SetPosition(eye);
  stage.camera()->transform()->LookAt(engine::vec3(62, 4, 58));
  stage.camera()->fieldOfView = 60;
  stage.camera()->farClipPlane = 260;
  engine::Texture frame;
  stage.Frame(&frame);  // uploads
  int frames = 0;
  for (auto _ : state) {
    engine::Shader::SetGlobalColor("_Wind", content::kDefaultWind * std::sin(0.75f * static_cast<float>(frames) / 60));
    stage.Frame(++frames % 30 == 0 ? &frame : nullptr);
  }
  const auto& stats = stage.render()->stats();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["triangles"] = stats.triangles;
  state.counters["draws"] = stats.drawn;
}
BENCHMARK(BM_RenderLandscape)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
