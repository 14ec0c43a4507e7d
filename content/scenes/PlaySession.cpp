/*
 * Plays the game's scenes without a player: the constructor assembles an engine, and the other
 * methods act on it by pushing scripted input or turning the camera, then stepping frames. The
 * constructor has two endings: a session from the splash stops once the scenes are registered,
 * while a single play scene also gets its settings, game mode and managers here. Button helpers
 * run a frame first, then turn a name into a screen rectangle and press its centre. Game time
 * advances in fixed steps of kFrame, so waits given in seconds are really frame counts.
 */
#include "content/scenes/PlaySession.h"

#include "content/SceneCatalog.h"
#include "content/ads/AdStartup.h"
#include "engine/ads/AdWidgets.h"
#include "engine/ads/OverlayAdPresenter.h"
#include "content/audio/AudioManagerBuilder.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "engine/vr/VrLoader.h"
#include "engine/vr/VrSystem.h"
#include "engine/window/WindowSystem.h"
#include "game/core/GameGlobal.h"
#include "game/core/MainManager.h"
#include "game/core/StoredSettings.h"

using namespace engine;

namespace content {
namespace {

// The settings service owns its store; sessions share one through this forwarder.
class SharedStore final : public SettingsStore {
 public:
  explicit SharedStore(std::shared_ptr<SettingsStore> s) : s_(std::move(s)) {}
  bool Set(std::string_view key, const SettingValue& value) override { return s_->Set(key, value); }
  std::optional<SettingValue> Get(std::string_view key) override { return s_->Get(key); }
  bool Update(std::string_view key, const SettingChange& change) override { return s_->Update(key, change); }
  bool Delete(std::string_view key) override { return s_->Delete(key); }
  bool DeleteAll() override { return s_->DeleteAll(); }
  std::string location() const override { return s_->location(); }
  bool temporary() const override { return s_->temporary(); }

 private:
  // Shared ownership lets the store outlive the settings service, so the next session given the
  // same store finds its values.
  std::shared_ptr<SettingsStore> s_;
};

}  // namespace

PlaySession::PlaySession(Options options, Enums::SceneType sceneType)
    : store(options.store ? std::move(options.store) : std::make_shared<MemorySettingsStore>()) {
  content::ResetRunState(options.seed);
  // Both sizes must be positive; 640 by 0 draws nothing.
  if (options.renderWidth > 0 && options.renderHeight > 0) {
    WindowOptions window;
    window.offscreen = !options.window;
    window.vsync = false;
    window.es = options.es;
    window.width = options.renderWidth;
    window.height = options.renderHeight;
    window_ = engine.AddSystem<WindowSystem>(window);
    // Without a graphics context the render system gets no backend and the session carries on;
    // Step then skips presenting too.
    auto* render = engine.AddSystem<RenderSystem>(window_->hasContext() ? RenderSystem::CreateGlBackend() : nullptr);
    // Asks the window for its actual mode rather than the option, because a window request can end
    // up offscreen.
    render->presentToWindow = window_->mode() == DisplayMode::Window;
    render->sceneTarget().dynamic = options.dynamicResolution;
    engine.AddSystem<UISystem>(render);
  } else if (options.fromSplash) {
    // Nothing drawn, but the menus are laid out on a screen of the usual size.
    Screen::SetSize(1280, 720);
    engine.AddSystem<UISystem>(engine.AddSystem<RenderSystem>());
  } else {
    engine.AddSystem<RenderSystem>();
  }
  engine.AddSystem<AnimationSystem>();
  // The head is turned by the test, so no gyroscope stand-in takes the camera.
  auto source = std::make_unique<ScriptedInputSource>();
  // The pointer is taken before the source is moved into the input system, which owns it from then
  // on; `input` only borrows it.
  input = source.get();
  engine.AddSystem<InputSystem>(std::move(source))->SetVirtualGyroscopeEnabled(false);
  engine.AddSystem<AudioSystem>(std::make_unique<HeadlessMixer>());
  engine.AddSystem<SettingsService>(std::make_unique<SharedStore>(store));
  if (options.fromSplash) ads = content::AddAdServices(engine, options.ads);
  engine.AddSystem<PhysicsWorld>();
  engine.AddSystem<NavigationSystem>(NavMeshBuildSettings{}, options.maxAgents);
  if (options.vr) {
    vr_ = engine.AddSystem<VrSystem>(nullptr);
    const AsyncOperationPtr start = vr_->InitializeLoader();
    // The loader finishes over several frames, so these are run before its result is read. A
    // failed start leaves the session hand-held, and vrRunning() stays false.
    engine.StepFrames(VrLoader::kInitialiseFrames, kFrame);
    if (start->isDone && !start->failed) vr_->StartSubsystems();
    if (!vrRunning()) Log::Error("The play session's VR runtime did not start; drawing hand-held.");
  }
  content::RegisterScenes(engine);
  // The splash scene creates the run's audio manager itself, so going on from here would make a
  // second one.
  if (options.fromSplash) return;
  StoredSettings::Load();
  // Follows the VR that is running, not the one asked for, so a failed start gives the normal
  // mode.
  GameGlobal::gameMode = vrRunning() ? Enums::GameMode::vr : Enums::GameMode::normal;
  GameGlobal::sceneType = sceneType;
  GameObject::Create("MainManager")->AddComponent<MainManager>();
  content::CreateAudioManager(*content::SoundLibrary::Shared());
}

void PlaySession::Step(int frames) {
  if (!window_ || !window_->hasContext()) {
    engine.StepFrames(frames, kFrame);
    return;
  }
  for (int i = 0; i < frames; ++i) {
    engine.Step(kFrame);
    // Each drawn frame is finished as the app's are: otherwise the driver queues undrawn work
    // (and its memory) frame after frame.
    window_->Present();
  }
}

bool PlaySession::vrRunning() const { return vr_ && vr_->stereoActive(); }

void PlaySession::TurnView(const quat& rotation) {
  Camera* c = Camera::main();
  if (!c) return;
  Transform* t = c->transform();
  if (vrRunning() && t->parent()) {
    // World rotation is parent times local, so the parent takes the wanted rotation with the
    // head's own undone. With the head at 30 degrees of yaw and 90 wanted, the parent gets 60.
    t->parent()->SetRotation(rotation * glm::inverse(t->localRotation()));
  } else {
    t->SetRotation(rotation);
  }
}

void PlaySession::LookAt(const vec3& point) {
  Camera* c = Camera::main();
  if (!c) return;
  const vec3 direction = point - c->transform()->position();
  // The limit is on the squared length, so a point within a millionth of a unit of the camera
  // gives no direction and the view stays as it was.
  if (math::SqrMagnitude(direction) > 1e-12f) TurnView(math::LookRotation(direction));
}

// Pitch stops ten degrees short of vertical, and yaw goes to 0, so the earlier heading is lost.
void PlaySession::LookAtSky() { TurnView(math::Euler(-80, 0, 0)); }

bool PlaySession::SaveScreenshot(const std::string& path) {
  RenderSystem* render = engine.GetSystem<RenderSystem>();
  return render && engine.GetSystem<WindowSystem>() && render->SaveScreenshot(path);
}

// In the mode the game state holds (a phone's default unless a test chose another).
bool PlaySession::StartGame() { return content::StartGame(engine, kFirstScene, GameGlobal::gameMode); }

bool PlaySession::StepUntilScene(const std::string& name, double seconds) {
  // The default 15 seconds make 750 frames, and a part of a frame is dropped. The name is checked
  // before each step, so nothing runs if the scene is already active.
  for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
    if (engine.activeScene().name() == name) return true;
    Step();
  }
  return engine.activeScene().name() == name;
}

std::optional<Rect> PlaySession::ScreenRect(const Button* button) {
  UISystem* ui = engine.GetSystem<UISystem>();
  // A null button gives no rectangle, so callers can pass on a failed lookup unchecked.
  return button && ui ? ui->ScreenRectOf(*button) : std::nullopt;
}

// Move, press and release each get a frame of their own, so the pointer is already over the button
// when the press arrives.
void PlaySession::Click(const vec2& at) {
  input->Push(InputEvent::MouseMotion(at, {0, 0}));
  Step();
  input->Push(InputEvent::MouseButton(0, true));
  Step();
  input->Push(InputEvent::MouseButton(0, false));
  Step();
}

void PlaySession::Tap(const vec2& at) {
  input->Push(InputEvent::Finger(0, TouchPhase::Began, at));
  Step();
  input->Push(InputEvent::Finger(0, TouchPhase::Ended, at));
  Step();
}

bool PlaySession::ClickButton(const std::string& name) {
  Step();  // laid out as it stands now
  GameObject* object = engine.Find(name);
  const auto rect = ScreenRect(object ? object->GetComponent<Button>() : nullptr);
  if (!rect) return false;
  Click((rect->min + rect->max) * 0.5f);
  // True means the click was sent, not that the button acted on it.
  return true;
}

const Button* PlaySession::AdButton(const std::string& name) const {
  // The cast gives null both for another kind of presenter and for none at all, as in a session
  // not started from the splash.
  const auto* overlay = dynamic_cast<const OverlayAdPresenter*>(ads.presenter);
  if (!overlay) return nullptr;
  // The consent form is searched first, so its button wins if both canvases have one of that name.
  for (const GameObject* canvas : {overlay->formCanvas(), overlay->interstitialCanvas()}) {
    if (const Button* b = canvas ? adui::FindButton(canvas, name) : nullptr) return b;
  }
  return nullptr;
}

bool PlaySession::ClickAdButton(const std::string& name) {
  // The step comes before the lookup, so the button pointer is not held across a frame that could
  // destroy it.
  Step();
  const auto rect = ScreenRect(AdButton(name));
  if (!rect) return false;
  Click((rect->min + rect->max) * 0.5f);
  return true;
}

bool PlaySession::TapAdButton(const std::string& name) {
  Step();
  const auto rect = ScreenRect(AdButton(name));
  if (!rect) return false;
  Tap((rect->min + rect->max) * 0.5f);
  return true;
}

bool PlaySession::consentFormShowing() const { return ads.presenter && ads.presenter->formShowing(); }

bool PlaySession::interstitialShowing() const { return ads.presenter && ads.presenter->interstitialShowing(); }

void PlaySession::PressKey(KeyCode key) {
  input->Push(InputEvent::Key(key, true));
  Step();
  input->Push(InputEvent::Key(key, false));
  Step();
}

// False means only that the object could not be found in some frame; running out of time and a
// scene change both return true.
bool PlaySession::GazeAt(const std::string& name, double seconds) {
  const std::string scene = engine.activeScene().name();
  for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
    // Looked up again each frame, because the step before may have removed it.
    GameObject* target = engine.Find(name);
    if (!target) return false;
    // A button of a world canvas is aimed at where it was laid out; anything else at its place.
    const Button* button = target->GetComponent<Button>();
    const UISystem* ui = engine.GetSystem<UISystem>();
    const auto centre = button && ui ? ui->WorldCentreOf(*button) : std::nullopt;
    LookAt(centre ? *centre : target->transform()->position());
    Step();
    // A pending load also ends the gaze, before the next lookup could miss the target in the new
    // scene and return false.
    if (engine.activeScene().name() != scene || engine.loadPending()) return true;
  }
  return true;
}

}  // namespace content
