/*
 * Runs the game without the ordinary interactive start: replaying a recording, soaking, or playing
 * with an autopilot, a recorder or both. RunAutomated picks the kind of run, and Replay and Play
 * each build a GameServices, start the game and step it frame by frame. Both follow the same order
 * of services, recorder or replayer, autopilot label, then StartGame; the replay can only match if
 * that order stays the same in both.
 */
#include "app/AutomatedRun.h"

#include <cstdlib>

#include "app/GameServices.h"
#include "app/RunRecorder.h"
#include "app/RunReplayer.h"
#include "app/SoakRun.h"
#include "content/SceneCatalog.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/SettingsService.h"
#include "game/autoplay/Autopilot.h"
#include "game/autoplay/AutopilotLabel.h"

namespace app {
namespace {

// `--replay FILE`: offscreen and as fast as it goes, on the recorded clock, seed, store and
// input; 0 when every recorded digest matched.
int Replay(const AppOptions& options) {
  std::string error;
  auto replayer = RunReplayer::Load(options.replay, error);
  if (!replayer) {
    engine::Log::Error("Cannot replay " + options.replay + ": " + error + ".");
    // Status 2 means the recording could not be loaded; 1 is kept for a game that did not start or
    // a replay that went differently.
    return 2;
  }
  const engine::InputRecording& recording = replayer->recording();
  GameServices services(replayer->MakeServiceOptions());
  replayer->Prepare(services);
  // Play creates this label just before StartGame, so the replay does so at the same point. There
  // is no pilot behind it here, since the input comes from the recording.
  if (recording.StartOption("autopilot") == "1") AutopilotLabel::Create(nullptr);
  if (!services.StartGame(recording.StartOption("scene", content::kFirstScene), recording.seed)) return 1;
  // The body is empty because PlayFrame does the work; the loop ends when it returns false or the
  // game asks to quit.
  while (replayer->PlayFrame(services) && !services.engine().quitRequested()) {
  }
  if (!replayer->finished()) {
    engine::Log::Error("The replayed game asked to quit after frame " + std::to_string(replayer->framesPlayed()) +
                       ", before the recording ends.");
  }
  engine::Log::Info(replayer->Summary());
  // Reads as (a difference or an early end) ? 1 : 0, so matching digests alone are not enough if
  // frames were left unplayed.
  return replayer->firstDifference() || !replayer->finished() ? 1 : 0;
}

// `--autopilot` and/or `--record FILE`: the game in a window (offscreen without a display).
int Play(AppOptions& options, bool display) {
  const bool screenshot = !options.screenshot.empty();
  if ((screenshot || options.autopilot) && !display) options.window.offscreen = true;

  // Chosen once, because the same value must go into the recording and into StartGame.
  const uint64_t seed = options.seed.value_or(GameServices::FreshSeed());
  std::unique_ptr<RunRecorder> recorder;
  if (!options.record.empty()) {
    std::string error;
    recorder = RunRecorder::Create(options.record, seed, error);
    if (!recorder) {
      engine::Log::Error("Cannot record: " + error + ".");
      return 1;
    }
    // Replay reads "scene" and "autopilot" back by these names, the latter as "1" or "0".
    recorder->recorder().StartOption("scene", options.scene);
    recorder->recorder().StartOption("mode", options.vrMode ? "vr" : "normal");
    recorder->recorder().StartOption("vr-fail", options.vrFail ? "1" : "0");
    recorder->recorder().StartOption("autopilot", options.autopilot ? "1" : "0");
    engine::Log::Info("Recording the run to " + options.record + " (seed " + std::to_string(seed) + ").");
  }

  ServiceOptions setup;
  setup.window = options.window;
  setup.vrMode = options.vrMode;
  setup.vr.failInitialisation = options.vrFail;
  // The autopilot opens no web pages (it answers the rating prompt too).
  setup.platform = !options.autopilot;
  auto store = engine::SettingsService::OpenFileOrMemory(engine::SettingsService::DefaultPath("faunaria"));
  // The recorder wraps the store before the services receive it, so it is in place from their
  // first access.
  setup.store = recorder ? recorder->Observe(std::move(store)) : std::move(store);
  if (recorder) setup.recorder = &recorder->recorder();
  Autopilot* pilot = nullptr;
  if (options.autopilot) {
    auto bot = std::make_unique<Autopilot>(Autopilot::WholeGamePlan());
    // Ownership moves into the setup on the next line; this plain pointer is kept for the label
    // and the count of rounds.
    pilot = bot.get();
    setup.input = std::move(bot);
  }
  GameServices services(std::move(setup));
  if (services.unusable()) return 1;
  if (recorder) recorder->Begin(services);
  if (pilot) AutopilotLabel::Create(pilot);
  if (!services.StartGame(options.scene, seed)) return 1;

  engine::Engine& engine = services.engine();
  engine::WindowSystem* window = services.window();
  const bool windowed = window && window->mode() == engine::DisplayMode::Window;
  // Without a window nobody can close the run, so it gets an end of its own: 180 frames, three
  // seconds at 60 fps. An autopilot run is left unlimited.
  if (!windowed && options.frames == 0 && !pilot) {
    options.frames = 180;
    engine::Log::Info("No window: running 180 frames offscreen.");
  }
  for (int frame = 0; !engine.quitRequested() && (options.frames == 0 || frame < options.frames); ++frame) {
    services.RunFrame();
    if (recorder) recorder->AfterFrame();
  }
  if (pilot) engine::Log::Info("Autopilot: " + std::to_string(pilot->rounds()) + " rounds of its plan played.");
  if (screenshot && !services.render()->SaveScreenshot(options.screenshot)) return 1;
  engine::Log::Info("Quitting in scene \"" + engine.activeScene().name() + "\".");
  engine.Quit();
  if (recorder) {
    recorder->Finish();
    engine::Log::Info("Recorded " + std::to_string(recorder->recorder().lastFrame()) + " frames to " + options.record +
                      "; replay with --replay " + options.record + ".");
  }
  return 0;
}

}  // namespace

bool IsAutomatedRun(const AppOptions& options) {
  return !options.replay.empty() || !options.record.empty() || options.autopilot || options.soakMinutes > 0;
}

int RunAutomated(AppOptions& options) {
  // The order sets the priority: a replay wins over a soak, and a soak over plain autopilot play
  // or recording.
  if (!options.replay.empty()) return Replay(options);
  if (options.soakMinutes > 0) return RunSoak(options);
  // Either variable being set counts as having a display, whatever its value.
  return Play(options, std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"));
}

}  // namespace app
