// The load part of starting the app and reaching the main menu: generating the sounds,
// building the splash, the loading screen and the menu, and the frames in between, on the
// real scenes without drawing. The designed waits (5 s of logo, 1 s of loading screen) pass
// on a manual clock and cost only their frames.
#include <benchmark/benchmark.h>

#include "content/ContentLibrary.h"
#include "content/audio/SoundLibrary.h"
#include "content/scenes/QuarrymarkSession.h"
#include "engine/core/Log.h"

namespace {

void BM_AppStartToMainMenu(benchmark::State& state) {
  engine::LogCapture quiet;  // the start-up log lines, kept off the figures
  int frames = 0;
  for (auto _ : state) {
    // Nothing generated is left over from the last run.
    content::SoundLibrary::ClearShared();
    content::ContentLibrary::Clear();
    content::QuarrymarkSession s({.fromSplash = true});
    s.StartGame();
    frames = 0;
    while (s.engine.activeScene().name() != "MainMenu" && frames < 1000) {
      s.Step();
      ++frames;
    }
    if (frames >= 1000) state.SkipWithError("the main menu never opened");
    s.engine.Quit();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_AppStartToMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
