// A frame of the hunt in play with every predator of level 8 out, without and with drawing.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "content/scenes/QuarrymarkSession.h"
#include "game/core/GameGlobal.h"
#include "game/core/PrefsCodec.h"
#include "game/hunt/InGameManager.h"

namespace {

// Level 8 under way: the density (8 in the viewer) comes from the level last started.
void StartLastLevel(content::QuarrymarkSession& s) {
  PrefsCodec::SetBool("FirstEnemyLevel", false);
  GameGlobal::levels = std::vector<int32_t>(9, 1);
  GameGlobal::gameLevel = 7;
  GameGlobal::gameMode = Enums::GameMode::vr;
  s.Load();
  s.LookAt({0, 1.5f, 30});  // over the level canvas, towards where predators come from
  InGameManager::Instance()->StartLevel(7);
  for (int i = 0; i < 600 && InGameManager::Instance()->enemyCount < 8; ++i) s.Step();
}

void RunFrames(benchmark::State& state, content::QuarrymarkSession& s) {
  StartLastLevel(s);
  state.counters["enemies"] = InGameManager::Instance()->enemyCount;
  const int64_t before = bench::AllocationCount().load();
  int64_t frames = 0;
  for (auto _ : state) {
    GameGlobal::health = 1000000;  // predators keep arriving; the game must not end
    s.Step();
    ++frames;
  }
  state.counters["alive_at_end"] = InGameManager::Instance()->enemyCount;
  if (auto* r = engine::Engine::Current()->GetSystem<engine::RenderSystem>()) {
    state.counters["drawn"] = r->stats().drawn;
    state.counters["triangles"] = r->stats().triangles;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount().load() - before) / static_cast<double>(frames);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

void BM_QuarrymarkFrame(benchmark::State& state) {
  content::QuarrymarkSession s;
  RunFrames(state, s);
}
BENCHMARK(BM_QuarrymarkFrame)->Unit(benchmark::kMillisecond);

void BM_QuarrymarkFrameRendered(benchmark::State& state) {
  content::QuarrymarkSession s({.renderWidth = 1280, .renderHeight = 720});
  RunFrames(state, s);
}
BENCHMARK(BM_QuarrymarkFrameRendered)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
