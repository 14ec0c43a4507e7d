// The game executable: sets up the engine, opens the window (or an offscreen target) and the
// services, starts the game at the splash and runs the frame loop until the game quits.
// `faunaria --help` lists the options (app/CommandLine.h).
#include <cstdlib>
#include <memory>
#include <string>

#include <SDL2/SDL.h>

#include "app/AdsDemo.h"
#include "app/AutomatedRun.h"
#include "app/CommandLine.h"
#include "app/ControlsHint.h"
#include "app/DesktopControls.h"
#include "app/GameServices.h"
#include "app/ScriptedDemo.h"
#include "app/WindowMemory.h"
#include "content/SceneCatalog.h"
#include "content/audio/SoundExport.h"
#include "content/gallery/Gallery.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/SettingsService.h"
#include "engine/vr/VrSystem.h"
#include "engine/window/WindowSystem.h"
#include "game/input/XRPlayerDebugger.h"

int main(int argc, char** argv) {
  app::ParseResult parsed = app::ParseCommandLine(argc, argv);
  if (parsed.exitStatus) return *parsed.exitStatus;
  app::AppOptions& options = parsed.options;
  if (options.scene.empty()) options.scene = content::kFirstScene;
  // Review tools: write the files and leave.
  if (!options.exportSounds.empty()) return content::ExportSounds(options.exportSounds) ? 0 : 1;
  if (!options.gallery.empty()) return content::RenderGallery(options.gallery) ? 0 : 1;
  if (app::IsAutomatedRun(options)) return app::RunAutomated(options);
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  // Nothing to show a window on and nothing else asked for: the scripted demo plays instead.
  if (options.demo.empty() && options.adsDemo.empty() && !display && options.screenshot.empty() && options.frames == 0 &&
      !options.window.offscreen) {
    options.demo = "out/demo";
    engine::Log::Info("No display: playing the scripted demo offscreen; screenshots go to out/demo.");
    std::string why;
    if (!app::PrepareWritableDirectory(options.demo, why)) {
      engine::Log::Error("Cannot write the demo's screenshots to " + options.demo + ": " + why + ".");
      return 1;
    }
  }
  if (!options.demo.empty()) return app::RunScriptedDemo(options.demo) ? 0 : 1;
  if (!options.adsDemo.empty()) return app::RunAdsDemo(options.adsDemo, options.ads) ? 0 : 1;

  const bool screenshot = !options.screenshot.empty();
  // A screenshot needs no window on screen; a display-less machine falls back on its own.
  if (screenshot && !display) options.window.offscreen = true;

  engine::Application::SetDeviceBuild(options.deviceBuild);
  // The store opens first: the window opens at the size it had last time.
  auto store = engine::SettingsService::OpenFileOrMemory(engine::SettingsService::DefaultPath("faunaria"));
  engine::SettingsStore& settings = *store;
  const bool desktop = !screenshot && !options.window.offscreen && display;
  if (desktop) app::WindowMemory::Recall(settings, options.window, options.sizeGiven, options.window.fullscreen);

  app::ServiceOptions setup;
  setup.window = options.window;
  setup.store = std::move(store);
  setup.sceneScale = options.sceneScale;
  setup.vr.failInitialisation = options.vrFail;
  setup.vrMode = options.vrMode;
  setup.adverts = true;
  setup.ads = options.ads;
  setup.resetConsent = options.resetConsent;
  app::GameServices services(std::move(setup));
  if (services.unusable()) return 1;
  engine::Engine& engine = services.engine();
  engine::WindowSystem* window = services.window();
  engine::RenderSystem* render = services.render();
  if (!options.viewer.empty()) services.vr()->SaveViewer(options.viewer);

  std::unique_ptr<app::DesktopControls> controls;
  if (window->mode() == engine::DisplayMode::Window) {
    controls = std::make_unique<app::DesktopControls>(window->sdlWindow(), services.input(), settings,
                                                      app::ControlsHint::Create(settings));
    window->AddEventListener([&controls](const SDL_Event& e) { controls->HandleEvent(e); });
  }

  app::RegisterAdsDemoScene(engine);
  if (!services.StartGame(options.scene, options.seed.value_or(app::GameServices::FreshSeed()))) return 1;
  if (options.walk) {
    // The scene is built at the end of the first frame; the walker is switched on after it.
    engine.RunFrame();
    if (auto* walker = engine.FindObjectOfType<XRPlayerDebugger>(true)) {
      walker->SetEnabled(true);
    } else {
      engine::Log::Warning("--walk: this scene has no walker.");
    }
  }

  if (screenshot) {
    // The first second of the scene, however fast its frames draw: the scene replaces the
    // empty one at the end of the first frame, and on a slow build that frame alone may take
    // a second, so the second counts from there and at least a few frames show it.
    services.RunFrame();
    // A play scene in VR mode opens through the loading screen: the second starts with it.
    for (int frame = 0; frame < 3000 && engine.activeScene().name() != options.scene && !engine.quitRequested(); ++frame) {
      services.RunFrame();
    }
    const double start = engine.clock().Now();
    for (int frame = 0; (frame < 3 || engine.clock().Now() - start < 1.0) && !engine.quitRequested(); ++frame) {
      services.RunFrame();
    }
    const bool saved = render->SaveScreenshot(options.screenshot);
    engine::Log::Info("Rendered the first second in " + std::to_string(engine.clock().Now() - start) + " s.");
    engine.Quit();
    return saved ? 0 : 1;
  }

  if (window->mode() != engine::DisplayMode::Window && options.frames == 0) {
    options.frames = 180;
    engine::Log::Info("No window: running 180 frames offscreen; use --screenshot FILE to see one.");
  }
  for (int frame = 0; !engine.quitRequested() && (options.frames == 0 || frame < options.frames); ++frame) {
    engine.RunFrame();
    if (controls) controls->AfterFrame(engine);
    window->Present();
  }
  engine::Log::Info("Quitting in scene \"" + engine.activeScene().name() + "\".");
  engine.Quit();
  return 0;
}
