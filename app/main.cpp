// The game executable: sets up the engine, opens the window (or an offscreen target), the
// renderer and the animation player, loads the first scene and runs the frame loop.
//
//   faunaria [--fullscreen] [--offscreen] [--size WxH] [--scene NAME] [--frames N]
//            [--screenshot FILE] [--gallery FILE] [--export-sounds DIR] [--demo DIR]
//
// --screenshot renders the first second offscreen when there is no display, writes FILE as a
// PNG and exits.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <SDL2/SDL.h>

#include "app/ScriptedDemo.h"
#include "app/TestScene.h"
#include "content/SceneCatalog.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/SettingsService.h"
#include "content/audio/AudioManagerBuilder.h"
#include "content/audio/SoundExport.h"
#include "content/gallery/Gallery.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/GameGlobal.h"
#include "game/core/StoredSettings.h"
#include "engine/ui/UISystem.h"
#include "engine/window/WindowSystem.h"
#include "game/core/MainManager.h"

namespace {

struct Options {
  engine::WindowOptions window;
  std::string scene = content::kFirstScene;
  std::string screenshot;
  std::string gallery;
  std::string exportSounds;
  std::string demo;
  int frames = 0;  // 0: until the window closes
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--fullscreen") {
      o.window.fullscreen = true;
    } else if (arg == "--offscreen") {
      o.window.offscreen = true;
    } else if (arg == "--size" && i + 1 < argc) {
      int w = 0, h = 0;
      if (std::sscanf(argv[++i], "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 8192 && h <= 8192) {
        o.window.width = w;
        o.window.height = h;
      } else {
        engine::Log::Warning(std::string("--size ") + argv[i] + " is not WIDTHxHEIGHT; keeping 1280x720.");
      }
    } else if (arg == "--screenshot" && i + 1 < argc) {
      o.screenshot = argv[++i];
    } else if (arg == "--scene" && i + 1 < argc) {
      o.scene = argv[++i];
    } else if (arg == "--gallery" && i + 1 < argc) {
      o.gallery = argv[++i];
    } else if (arg == "--demo" && i + 1 < argc) {
      o.demo = argv[++i];
    } else if (arg == "--export-sounds" && i + 1 < argc) {
      o.exportSounds = argv[++i];
    } else if (arg == "--frames" && i + 1 < argc) {
      o.frames = std::max(1, std::atoi(argv[++i]));
    } else {
      engine::Log::Warning("Unknown option " + arg + " ignored.");
    }
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = Parse(argc, argv);
  // Review tools: write the files and leave.
  if (!options.exportSounds.empty()) return content::ExportSounds(options.exportSounds) ? 0 : 1;
  if (!options.gallery.empty()) return content::RenderGallery(options.gallery) ? 0 : 1;
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  // Nothing to show a window on and nothing else asked for: the scripted demo plays instead.
  if (options.demo.empty() && !display && options.screenshot.empty() && options.frames == 0 &&
      !options.window.offscreen) {
    options.demo = "out/demo";
    engine::Log::Info("No display: playing the scripted demo offscreen; screenshots go to out/demo.");
  }
  if (!options.demo.empty()) return app::RunScriptedDemo(options.demo) ? 0 : 1;

  const bool screenshot = !options.screenshot.empty();
  // A screenshot needs no window on screen; a display-less machine falls back on its own.
  if (screenshot && !display) options.window.offscreen = true;

  engine::Engine engine(std::make_unique<engine::RealClock>());
  auto* window = engine.AddSystem<engine::WindowSystem>(options.window);
  auto* render = engine.AddSystem<engine::RenderSystem>(
      window->hasContext() ? engine::RenderSystem::CreateGlBackend() : nullptr);
  render->presentToWindow = window->mode() == engine::DisplayMode::Window;
  // Small machines hold the frame rate by drawing the scene at a lower resolution.
  render->sceneTarget().dynamic = true;
  engine.AddSystem<engine::AnimationSystem>();
  auto* ui = engine.AddSystem<engine::UISystem>(render);
  // Mouse clicks and taps press interface buttons (SDL's y runs downwards).
  window->AddEventListener([ui](const SDL_Event& event) {
    if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) {
      int w = 0, h = 0;
      SDL_GetWindowSize(SDL_GetWindowFromID(event.button.windowID), &w, &h);
      const float sx = w > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(w) : 1.0f;
      const float sy = h > 0 ? static_cast<float>(engine::Screen::height()) / static_cast<float>(h) : 1.0f;
      ui->Click({static_cast<float>(event.button.x) * sx, static_cast<float>(h - event.button.y) * sy});
    } else if (event.type == SDL_FINGERUP) {
      ui->Click({event.tfinger.x * static_cast<float>(engine::Screen::width()),
                 (1 - event.tfinger.y) * static_cast<float>(engine::Screen::height())});
    }
  });
  engine::Log::Info("Renderer: " + render->backendName());

  // Input arrives through the window's event pump, so the input service comes after it.
  auto input = std::make_unique<engine::SdlInputSource>();
  engine::SdlInputSource* sdlInput = input.get();
  window->AddEventListener([sdlInput](const SDL_Event& e) { sdlInput->HandleEvent(e); });
  engine.AddSystem<engine::InputSystem>(std::move(input));
  engine.AddSystem<engine::AudioSystem>(engine::AudioSystem::OpenBackend());
  engine.AddSystem<engine::SettingsService>(
      engine::SettingsService::OpenFileOrMemory(engine::SettingsService::DefaultPath("faunaria")));
  engine.AddSystem<engine::SdlPlatform>()->SetWindow(window->sdlWindow());
  engine.AddSystem<engine::PhysicsWorld>();
  engine.AddSystem<engine::NavigationSystem>();

  content::RegisterScenes(engine);
  app::RegisterTestScene(engine);

  // Until the splash and the menus exist, the app does their start-up work and opens the hunt
  // in hand-held mode.
  StoredSettings::Load();
  GameGlobal::gameMode = Enums::GameMode::normal;
  GameGlobal::sceneType = Enums::SceneType::quarrymark;
  // The smart real-time clock and the audio manager live from the first scene on.
  engine::GameObject::Create("MainManager")->AddComponent<MainManager>();
  content::CreateAudioManager(*content::SoundLibrary::Shared());
  if (!engine.LoadScene(options.scene)) return 1;

  if (screenshot) {
    // The first second of the scene, however fast its frames draw.
    const double start = engine.clock().Now();
    while (engine.clock().Now() - start < 1.0 && !engine.quitRequested()) {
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
    window->Present();
  }
  engine::Log::Info("Quitting in scene \"" + engine.activeScene().name() + "\".");
  engine.Quit();
  return 0;
}
