// The game executable: sets up the engine, opens the window (or an offscreen target), the
// renderer and the animation player, loads the first scene and runs the frame loop.
// `faunaria --help` lists the options (app/CommandLine.h).
#include <cstdlib>
#include <random>
#include <string>

#include "app/CommandLine.h"
#include "app/GameServices.h"
#include "app/RunRecorder.h"
#include "app/RunReplayer.h"
#include "app/ScriptedDemo.h"
#include "content/SceneCatalog.h"
#include "content/audio/SoundExport.h"
#include "content/gallery/Gallery.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/SettingsService.h"
#include "engine/window/WindowSystem.h"
#include "game/autoplay/Autopilot.h"
#include "game/autoplay/AutopilotLabel.h"

namespace {

uint64_t FreshSeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

// `--replay FILE`: offscreen and as fast as it goes, on the recorded clock, seed, store and
// input; 0 when every recorded digest matched.
int Replay(const app::AppOptions& options) {
  std::string error;
  auto replayer = app::RunReplayer::Load(options.replay, error);
  if (!replayer) {
    engine::Log::Error("Cannot replay " + options.replay + ": " + error + ".");
    return 2;
  }
  const engine::InputRecording& recording = replayer->recording();
  app::ServiceOptions setup;
  setup.headless = true;
  setup.clock = replayer->MakeClock();
  setup.store = replayer->MakeStore();
  setup.input = replayer->MakeInput();
  setup.platform = false;
  app::GameServices services(std::move(setup));
  replayer->Prepare(services);
  if (recording.StartOption("autopilot") == "1") AutopilotLabel::Create(nullptr);
  if (!services.StartGame(recording.StartOption("scene", content::kFirstScene), recording.seed)) return 1;
  while (replayer->PlayFrame(services) && !services.engine().quitRequested()) {
  }
  if (!replayer->finished()) {
    engine::Log::Error("The replayed game asked to quit after frame " + std::to_string(replayer->framesPlayed()) +
                       ", before the recording ends.");
  }
  engine::Log::Info(replayer->Summary());
  return replayer->firstDifference() || !replayer->finished() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  app::ParseResult parsed = app::ParseCommandLine(argc, argv);
  if (parsed.exitStatus) return *parsed.exitStatus;
  app::AppOptions& options = parsed.options;
  if (options.scene.empty()) options.scene = content::kFirstScene;
  // Review tools: write the files and leave.
  if (!options.exportSounds.empty()) return content::ExportSounds(options.exportSounds) ? 0 : 1;
  if (!options.gallery.empty()) return content::RenderGallery(options.gallery) ? 0 : 1;
  if (!options.replay.empty()) return Replay(options);
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  // Nothing to show a window on and nothing else asked for: the scripted demo plays instead.
  if (options.demo.empty() && !display && options.screenshot.empty() && options.frames == 0 &&
      !options.window.offscreen && !options.autopilot && options.record.empty()) {
    options.demo = "out/demo";
    engine::Log::Info("No display: playing the scripted demo offscreen; screenshots go to out/demo.");
    std::string why;
    if (!app::PrepareWritableDirectory(options.demo, why)) {
      engine::Log::Error("Cannot write the demo's screenshots to " + options.demo + ": " + why + ".");
      return 1;
    }
  }
  if (!options.demo.empty()) return app::RunScriptedDemo(options.demo) ? 0 : 1;

  const bool screenshot = !options.screenshot.empty();
  // A screenshot needs no window on screen; a display-less machine falls back on its own.
  if ((screenshot || options.autopilot) && !display) options.window.offscreen = true;

  const uint64_t seed = options.seed.value_or(FreshSeed());
  std::unique_ptr<app::RunRecorder> recorder;
  if (!options.record.empty()) {
    std::string error;
    recorder = app::RunRecorder::Create(options.record, seed, error);
    if (!recorder) {
      engine::Log::Error("Cannot record: " + error + ".");
      return 1;
    }
    recorder->recorder().StartOption("scene", options.scene);
    recorder->recorder().StartOption("autopilot", options.autopilot ? "1" : "0");
    engine::Log::Info("Recording the run to " + options.record + " (seed " + std::to_string(seed) + ").");
  }

  app::ServiceOptions setup;
  setup.window = options.window;
  if (recorder) {
    setup.store = recorder->Observe(
        engine::SettingsService::OpenFileOrMemory(engine::SettingsService::DefaultPath("faunaria")));
    setup.recorder = &recorder->recorder();
  }
  Autopilot* pilot = nullptr;
  if (options.autopilot) {
    auto bot = std::make_unique<Autopilot>(Autopilot::HuntPlan());
    pilot = bot.get();
    setup.input = std::move(bot);
  }
  app::GameServices services(std::move(setup));
  if (services.unusable()) return 1;
  if (recorder) recorder->Begin(services);
  if (pilot) AutopilotLabel::Create(pilot);
  if (!services.StartGame(options.scene, seed)) return 1;

  engine::Engine& engine = services.engine();
  engine::WindowSystem* window = services.window();
  if (screenshot) {
    // The first second of the scene, however fast its frames draw: the scene replaces the
    // empty one at the end of the first frame, and on a slow build that frame alone may take
    // a second, so the second counts from there and at least a few frames show it.
    services.RunFrame();
    const double start = engine.clock().Now();
    for (int frame = 0; (frame < 3 || engine.clock().Now() - start < 1.0) && !engine.quitRequested(); ++frame) {
      services.RunFrame();
    }
    const bool saved = services.render()->SaveScreenshot(options.screenshot);
    engine::Log::Info("Rendered the first second in " + std::to_string(engine.clock().Now() - start) + " s.");
    engine.Quit();
    return saved ? 0 : 1;
  }

  const bool windowed = window && window->mode() == engine::DisplayMode::Window;
  if (!windowed && options.frames == 0 && !pilot) {
    options.frames = 180;
    engine::Log::Info("No window: running 180 frames offscreen; use --screenshot FILE to see one.");
  }
  for (int frame = 0; !engine.quitRequested() && (options.frames == 0 || frame < options.frames); ++frame) {
    services.RunFrame();
    if (recorder) recorder->AfterFrame();
    // Offscreen nobody watches: one round of the autopilot's plan, then the run ends.
    if (pilot && !windowed && options.frames == 0 && pilot->rounds() > 0) break;
  }
  if (pilot) engine::Log::Info("Autopilot: " + std::to_string(pilot->rounds()) + " rounds of its plan played.");
  engine::Log::Info("Quitting in scene \"" + engine.activeScene().name() + "\".");
  engine.Quit();
  if (recorder) {
    recorder->Finish();
    engine::Log::Info("Recorded " + std::to_string(recorder->recorder().lastFrame()) + " frames to " + options.record +
                      "; replay with --replay " + options.record + ".");
  }
  return 0;
}
