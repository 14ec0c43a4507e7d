// The hunt played through a whole level, as a player would: the level is chosen by gaze, the
// predators come out in waves and are shot by resting the gaze on them until the mission is
// complete. One iteration is one level; every frame is finished before the next (shown in a
// window, or waited for offscreen), so the figures are frames drawn, not calls queued.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/AllocationCounter.h"
#include "bench/support/FrameTimes.h"
#include "bench/support/Screenshots.h"
#include "content/scenes/QuarrymarkSession.h"
#include "engine/core/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/window/WindowSystem.h"
#include "game/core/GameGlobal.h"
#include "game/core/PrefsCodec.h"
#include "game/hunt/InGameManager.h"

namespace {

using content::QuarrymarkSession;

// The last level, the heaviest: the most predators out at once (6 in normal mode).
constexpr int kLevel = 7;
// Far more than a level takes; a level that never ends is an error, not a figure.
constexpr int kMaxFrames = 60 * 50 * 4;

bool LevelOver() {
  return GameGlobal::gameState == Enums::GameState::missionCompleted || GameGlobal::gameState == Enums::GameState::gameOver;
}

void PlayLevel(benchmark::State& state, QuarrymarkSession::Options options, const std::string& name) {
  // A window shows frames as fast as they come: no frame-rate cap, no vsync.
  engine::Application::SetTargetFrameRate(0);
  const bool drawn = options.renderWidth > 0;
  const bool window = options.window;
  for (auto _ : state) {
    QuarrymarkSession s(options);
    if (drawn && !s.engine.GetSystem<engine::WindowSystem>()->hasContext()) {
      state.SkipWithError("no GL context");
      return;
    }
    if (window && s.engine.GetSystem<engine::WindowSystem>()->mode() != engine::DisplayMode::Window) {
      state.SkipWithError("no window (run under xvfb-run, or with SDL_VIDEODRIVER=offscreen)");
      return;
    }
    if (options.vr && !s.vrRunning()) {
      state.SkipWithError("VR did not start");
      return;
    }
    PrefsCodec::SetBool("FirstEnemyLevel", false);
    GameGlobal::levels = std::vector<int32_t>(8, 1);
    GameGlobal::gameLevel = kLevel;  // the pack's size follows the level last started
    s.Load();
    if (!s.ChooseLevel(kLevel)) {
      state.SkipWithError("the level did not start");
      return;
    }
    bench::FrameTimes times;
    int released = 0;
    double scale = 0;           // of the scene target, summed over the frames
    double presentSeconds = 0;  // showing (window) or finishing (offscreen) the frames
    const int64_t allocationsBefore = bench::AllocationCount().load();
    while (!LevelOver() && times.frames() < kMaxFrames) {
      // The gaze player keeps up, but a slow frame must not end the level early.
      GameGlobal::health = 100;
      times.Time([&] { s.HuntStep(); });
      if (drawn) {
        scale += s.engine.GetSystem<engine::RenderSystem>()->sceneTarget().scale();
        presentSeconds += s.engine.GetSystem<engine::WindowSystem>()->lastPresentSeconds();
      }
      released = std::max(released, InGameManager::Instance()->enemyCount);
      // Mid-level, the predators out.
      if (drawn && times.frames() == 900) bench::SaveShot(*s.engine.GetSystem<engine::RenderSystem>(), name);
    }
    if (GameGlobal::gameState != Enums::GameState::missionCompleted) {
      state.SkipWithError("the level was not completed");
      return;
    }
    times.Report(state, drawn ? &s.engine.GetSystem<engine::RenderSystem>()->stats() : nullptr);
    state.counters["most_out"] = released;
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount().load() - allocationsBefore) / static_cast<double>(times.frames());
    if (drawn) {
      state.counters["scale"] = scale / static_cast<double>(times.frames());
      state.counters["present_ms"] = 1000 * presentSeconds / static_cast<double>(times.frames());
      state.SetLabel(s.engine.GetSystem<engine::RenderSystem>()->backendName());
    }
  }
}

// The level-choice screen for ten seconds, the gaze resting beside the buttons: the interface
// over the landscape, no predators.
void ChooseLevelScreen(benchmark::State& state, QuarrymarkSession::Options options) {
  engine::Application::SetTargetFrameRate(0);
  for (auto _ : state) {
    QuarrymarkSession s(options);
    auto* window = s.engine.GetSystem<engine::WindowSystem>();
    if (!window->hasContext() || (options.window && window->mode() != engine::DisplayMode::Window)) {
      state.SkipWithError("no GL context or no window (run under xvfb-run for the window)");
      return;
    }
    s.Load();
    const engine::vec3 beside = s.LevelButton(0) + engine::vec3(0, 3, 0);
    bench::FrameTimes times;
    for (int i = 0; i < 500; ++i) {
      times.Time([&] {
        s.LookAt(beside);
        s.Step();
      });
    }
    times.Report(state, &s.engine.GetSystem<engine::RenderSystem>()->stats());
  }
}

enum Flags { kEs = 1, kWindow = 2, kDynamic = 4, kVr = 8 };

QuarrymarkSession::Options Drawn(int width, int height, int flags = 0) {
  QuarrymarkSession::Options o;
  o.renderWidth = width;
  o.renderHeight = height;
  o.es = flags & kEs;
  o.window = flags & kWindow;
  o.dynamicResolution = flags & kDynamic;
  o.vr = flags & kVr;
  return o;
}

// Logic alone (the null renderer), then drawn offscreen at full size and with dynamic
// resolution, hand-held and in the viewer (two eyes and the lens pass), through GL ES, and in
// a window; and the level choice, offscreen and in a window.
const bool registered = [] {
  const std::pair<const char*, QuarrymarkSession::Options> cases[] = {
      {"BM_QuarrymarkFrame", {}},
      {"BM_QuarrymarkFrameRendered/1280x720", Drawn(1280, 720)},
      {"BM_QuarrymarkFrameRendered/1920x1080", Drawn(1920, 1080)},
      {"BM_QuarrymarkFrameRendered/1280x720/dynamic", Drawn(1280, 720, kDynamic)},
      {"BM_QuarrymarkFrameRendered/1920x1080/dynamic", Drawn(1920, 1080, kDynamic)},
      {"BM_QuarrymarkFrameRenderedVr/1280x720", Drawn(1280, 720, kVr)},
      {"BM_QuarrymarkFrameRenderedVr/1920x1080", Drawn(1920, 1080, kVr)},
      {"BM_QuarrymarkFrameRenderedVr/1280x720/dynamic", Drawn(1280, 720, kVr | kDynamic)},
      {"BM_QuarrymarkFrameRenderedVr/1920x1080/dynamic", Drawn(1920, 1080, kVr | kDynamic)},
      {"BM_QuarrymarkFrameRenderedEs/1280x720", Drawn(1280, 720, kEs)},
      {"BM_QuarrymarkFrameWindow/1280x720", Drawn(1280, 720, kWindow)},
      {"BM_QuarrymarkFrameWindow/1280x720/dynamic", Drawn(1280, 720, kWindow | kDynamic)},
  };
  for (const auto& [name, options] : cases) {
    benchmark::RegisterBenchmark(name, PlayLevel, options, std::string(name))->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
  }
  for (const auto& [name, options] : {std::pair{"BM_QuarrymarkLevelChoice/1280x720", Drawn(1280, 720)},
                                       std::pair{"BM_QuarrymarkLevelChoiceWindow/1280x720", Drawn(1280, 720, kWindow)}}) {
    benchmark::RegisterBenchmark(name, ChooseLevelScreen, options)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
