// The game executable: sets up the engine, opens the window (or an offscreen target) and the
// services, starts the game at the splash and runs the frame loop until the game quits.
// `faunaria --help` lists the options (app/CommandLine.h).
#include <cstdlib>
#include <string>

#include <SDL2/SDL.h>

#include "app/AdsDemo.h"
#include "app/AutomatedRun.h"
#include "app/CommandLine.h"
#include "app/ControlsHint.h"
#include "app/DesktopControls.h"
#include "app/WindowMemory.h"
#include "app/ScriptedDemo.h"
#include "app/TestScene.h"
#include "content/SceneCatalog.h"
#include "content/ads/AdStartup.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/SettingsService.h"
#include "content/audio/SoundExport.h"
#include "content/gallery/Gallery.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/FrameTimeOverlay.h"
#include "engine/ui/UISystem.h"
#include "engine/vr/InputHeadSensors.h"
#include "engine/vr/VrSystem.h"
#include "engine/window/WindowSystem.h"
#include "engine/core/Application.h"
#include "game/core/GameGlobal.h"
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

  engine::Engine engine(std::make_unique<engine::RealClock>());
  auto* window = engine.AddSystem<engine::WindowSystem>(options.window);
  if (window->displayUnusable()) return 1;
  auto* render = engine.AddSystem<engine::RenderSystem>(
      window->hasContext() ? engine::RenderSystem::CreateGlBackend() : nullptr);
  render->presentToWindow = window->mode() == engine::DisplayMode::Window;
  // Small machines hold the frame rate by drawing the scene at a lower resolution.
  render->sceneTarget().dynamic = true;
  if (options.sceneScale > 0) render->sceneTarget().minScale = render->sceneTarget().maxScale = options.sceneScale;
  engine.AddSystem<engine::AnimationSystem>();
  engine.AddSystem<engine::UISystem>(render);
  engine::Log::Info("Renderer: " + render->backendName());

  // Input arrives through the window's event pump, so the input service comes after it.
  auto input = std::make_unique<engine::SdlInputSource>();
  engine::SdlInputSource* sdlInput = input.get();
  window->AddEventListener([sdlInput](const SDL_Event& e) { sdlInput->HandleEvent(e); });
  auto* inputSystem = engine.AddSystem<engine::InputSystem>(std::move(input));
  engine.AddSystem<engine::AudioSystem>(engine::AudioSystem::OpenBackend());
  engine.AddSystem<engine::SettingsService>(std::move(store));
  // Consent and adverts, drawn by the interface, answered from the settings store.
  content::AddAdServices(engine, options.ads, options.resetConsent);
  engine.AddSystem<engine::SdlPlatform>()->SetWindow(window->sdlWindow());
  engine.AddSystem<engine::PhysicsWorld>();
  engine.AddSystem<engine::NavigationSystem>();
  engine::VrOptions vrOptions;
  vrOptions.failInitialisation = options.vrFail;
  if (SDL_Window* sdlWindow = window->sdlWindow()) {
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(sdlWindow), &dpi, nullptr, nullptr) == 0) vrOptions.dpi = dpi;
  }
  auto* vr = engine.AddSystem<engine::VrSystem>(std::make_unique<engine::InputHeadSensors>(), vrOptions);
  if (!options.viewer.empty()) vr->SaveViewer(options.viewer);

  std::unique_ptr<app::DesktopControls> controls;
  if (window->mode() == engine::DisplayMode::Window) {
    controls = std::make_unique<app::DesktopControls>(window->sdlWindow(), inputSystem, settings,
                                                      app::ControlsHint::Create(settings));
    window->AddEventListener([&controls](const SDL_Event& e) { controls->HandleEvent(e); });
  }

  app::RegisterTestScene(engine);
  app::RegisterAdsDemoScene(engine);
  // A desktop has no viewer: it starts hand-held unless asked for VR mode.
  if (!content::StartGame(engine, options.scene, options.vrMode ? Enums::GameMode::vr : Enums::GameMode::normal)) {
    return 1;
  }
  engine::FrameTimeOverlay::Create();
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
    engine.RunFrame();
    window->Present();
    // A play scene in VR mode opens through the loading screen: the second starts with it.
    for (int frame = 0; frame < 3000 && engine.activeScene().name() != options.scene && !engine.quitRequested(); ++frame) {
      engine.RunFrame();
      window->Present();
    }
    const double start = engine.clock().Now();
    for (int frame = 0; (frame < 3 || engine.clock().Now() - start < 1.0) && !engine.quitRequested(); ++frame) {
      engine.RunFrame();
      window->Present();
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
