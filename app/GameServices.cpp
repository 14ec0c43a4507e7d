/*
 * Puts an engine together with its systems in one fixed order, starts the game on it and steps it
 * frame by frame. The constructor moves the clock, input source and store out of its options and
 * fills in a default for a null one. Later steps use pointers kept from earlier ones, above all
 * the window, which stays null in a headless run, so its uses are guarded. StartGame follows
 * construction, then RunFrame or RunFrameAt once a frame.
 */
#include "app/GameServices.h"

#include <random>

#include <SDL2/SDL.h>

#include "app/TestScene.h"
#include "content/SceneCatalog.h"
#include "content/ads/AdStartup.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/RecordingInputSource.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/input/SdlInputSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/FrameTimeOverlay.h"
#include "engine/ui/UISystem.h"
#include "engine/vr/InputHeadSensors.h"

using namespace engine;

namespace app {

GameServices::GameServices(ServiceOptions options) {
  std::unique_ptr<Clock> clock = options.clock ? std::move(options.clock) : std::make_unique<RealClock>();
  engine_ = std::make_unique<Engine>(std::move(clock));
  Engine& engine = *engine_;
  if (!options.headless) {
    window_ = engine.AddSystem<WindowSystem>(options.window);
    // Construction carries on even when this is true, so the caller has to check unusable() before
    // starting the game.
    unusable_ = window_->displayUnusable();
    render_ = engine.AddSystem<RenderSystem>(window_->hasContext() ? RenderSystem::CreateGlBackend() : nullptr);
    render_->presentToWindow = window_->mode() == DisplayMode::Window;
    // Small machines hold the frame rate by drawing the scene at a lower resolution.
    render_->sceneTarget().dynamic = true;
    // Equal limits leave the dynamic scale no room to move: 0.5 gives the range 0.5 to 0.5.
    if (options.sceneScale > 0) render_->sceneTarget().minScale = render_->sceneTarget().maxScale = options.sceneScale;
  } else {
    render_ = engine.AddSystem<RenderSystem>();
    // No window exists to supply a size here, so the requested one is set directly.
    Screen::SetSize(options.window.width, options.window.height);
  }
  engine.AddSystem<AnimationSystem>();
  engine.AddSystem<UISystem>(render_);
  if (window_) Log::Info("Renderer: " + render_->backendName());

  // Input arrives through the window's event pump, so the input service comes after it.
  std::unique_ptr<InputSource> input = std::move(options.input);
  if (!input && window_) {
    auto sdl = std::make_unique<SdlInputSource>();
    // Ownership moves on below, but the object stays at the same address, so the listener can keep
    // this pointer.
    SdlInputSource* raw = sdl.get();
    window_->AddEventListener([raw](const SDL_Event& e) { raw->HandleEvent(e); });
    input = std::move(sdl);
  }
  if (!input) input = std::make_unique<ScriptedInputSource>();
  // Wraps whichever source was chosen above, so it has to come after both defaults.
  if (options.recorder) input = std::make_unique<RecordingInputSource>(std::move(input), *options.recorder);
  input_ = engine.AddSystem<InputSystem>(std::move(input));

  const bool silent = options.silent || options.headless;
  engine.AddSystem<AudioSystem>(silent ? std::make_unique<HeadlessMixer>() : AudioSystem::OpenBackend());
  std::unique_ptr<SettingsStore> store = std::move(options.store);
  if (!store) store = SettingsService::OpenFileOrMemory(SettingsService::DefaultPath("faunaria"));
  engine.AddSystem<SettingsService>(std::move(store));
  if (options.adverts) content::AddAdServices(engine, options.ads, options.resetConsent);
  if (options.platform && window_) engine.AddSystem<SdlPlatform>()->SetWindow(window_->sdlWindow());
  engine.AddSystem<PhysicsWorld>();
  engine.AddSystem<NavigationSystem>();
  VrOptions vr = options.vr;
  if (SDL_Window* sdlWindow = window_ ? window_->sdlWindow() : nullptr) {
    float dpi = 0;
    // SDL returns 0 on success; on failure the dpi from the options stands.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(sdlWindow), &dpi, nullptr, nullptr) == 0) vr.dpi = dpi;
  }
  vr_ = engine.AddSystem<VrSystem>(std::make_unique<InputHeadSensors>(), vr);
  vrMode_ = options.vrMode;

  content::RegisterScenes(engine);
  RegisterTestScene(engine);
}

GameServices::~GameServices() {
  // The owner may already have quit the engine, as main does, and this avoids a second Quit.
  if (!engine_->hasQuit()) engine_->Quit();
}

uint64_t GameServices::FreshSeed() {
  std::random_device device;
  // The first draw fills the upper 32 bits and the second the lower: draws 1 and 2 give
  // 0x0000000100000002. The cast must precede the shift, since shifting a 32-bit value by 32 is
  // undefined.
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

bool GameServices::StartGame(const std::string& scene, uint64_t seed) {
  content::ResetRunState(seed);
  FrameTimeOverlay::Create();
  // A desktop has no viewer: it starts hand-held unless asked for VR mode.
  return content::StartGame(*engine_, scene, vrMode_ ? Enums::GameMode::vr : Enums::GameMode::normal);
}

void GameServices::RunFrame() {
  engine_->RunFrame();
  if (window_) window_->Present();
}

void GameServices::RunFrameAt(double reading) {
  if (ManualClock* clock = engine_->manualClock()) {
    clock->Set(reading);
  } else {
    // The frame still runs after this message, at the clock's own time and not at `reading`.
    Log::ErrorOnce("services-replay-clock", "A replayed frame needs a manual clock; this one runs on its own clock.");
  }
  RunFrame();
}

}  // namespace app
