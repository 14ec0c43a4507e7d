#include "content/scenes/QuarrymarkSession.h"

#include "content/audio/AudioManagerBuilder.h"
#include "content/SceneCatalog.h"
#include "content/scenes/PlayQuarrymark.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/UISystem.h"
#include "engine/window/WindowSystem.h"
#include "game/hunt/FirstEnemy.h"
#include "game/core/GameGlobal.h"
#include "game/core/MainManager.h"
#include "game/core/StoredSettings.h"
#include "game/hunt/Enemy.h"
#include "game/hunt/InGameManager.h"

using namespace engine;

namespace content {
namespace {

// The settings service owns its store; sessions share one through this forwarder.
class SharedStore final : public SettingsStore {
 public:
  explicit SharedStore(std::shared_ptr<SettingsStore> s) : s_(std::move(s)) {}
  bool Set(std::string_view key, const SettingValue& value) override { return s_->Set(key, value); }
  std::optional<SettingValue> Get(std::string_view key) override { return s_->Get(key); }
  bool Delete(std::string_view key) override { return s_->Delete(key); }
  bool DeleteAll() override { return s_->DeleteAll(); }
  std::string location() const override { return s_->location(); }

 private:
  std::shared_ptr<SettingsStore> s_;
};

Camera* MainCamera() { return Camera::main(); }

}  // namespace

QuarrymarkSession::QuarrymarkSession() : QuarrymarkSession(Options{}) {}

QuarrymarkSession::QuarrymarkSession(Options options)
    : store(options.store ? std::move(options.store) : std::make_shared<MemorySettingsStore>()) {
  GameGlobal::RestoreStartValues();
  if (options.renderWidth > 0 && options.renderHeight > 0) {
    WindowOptions window;
    window.offscreen = !options.window;
    window.vsync = false;
    window.es = options.es;
    window.width = options.renderWidth;
    window.height = options.renderHeight;
    window_ = engine.AddSystem<WindowSystem>(window);
    auto* render = engine.AddSystem<RenderSystem>(window_->hasContext() ? RenderSystem::CreateGlBackend() : nullptr);
    render->presentToWindow = window_->mode() == DisplayMode::Window;
    render->sceneTarget().dynamic = options.dynamicResolution;
    engine.AddSystem<UISystem>(render);
  } else {
    engine.AddSystem<RenderSystem>();
  }
  engine.AddSystem<AnimationSystem>();
  // The head is turned by the test, so no gyroscope stand-in takes the camera.
  engine.AddSystem<InputSystem>(std::make_unique<ScriptedInputSource>())->SetVirtualGyroscopeEnabled(false);
  engine.AddSystem<AudioSystem>(std::make_unique<HeadlessMixer>());
  engine.AddSystem<SettingsService>(std::make_unique<SharedStore>(store));
  engine.AddSystem<PhysicsWorld>();
  engine.AddSystem<NavigationSystem>();
  content::RegisterScenes(engine);
  StoredSettings::Load();
  GameGlobal::gameMode = Enums::GameMode::normal;
  GameGlobal::sceneType = Enums::SceneType::quarrymark;
  GameObject::Create("MainManager")->AddComponent<MainManager>();
  content::CreateAudioManager(*content::SoundLibrary::Shared());
}

void QuarrymarkSession::Load() {
  engine.LoadScene(content::kPlayQuarrymark);
  Step(2);
}

void QuarrymarkSession::Step(int frames) {
  if (!window_ || !window_->hasContext()) {
    engine.StepFrames(frames, kFrame);
    return;
  }
  for (int i = 0; i < frames; ++i) {
    engine.Step(kFrame);
    window_->Present();
  }
}

void QuarrymarkSession::LookAt(const vec3& point) {
  if (Camera* c = MainCamera()) c->transform()->LookAt(point);
}

void QuarrymarkSession::LookAtSky() {
  if (Camera* c = MainCamera()) c->transform()->SetRotation(math::Euler(-80, 0, 0));
}

vec3 QuarrymarkSession::LevelButton(int level) const {
  GameObject* canvas = GameObject::FindWithTag("CurvedCanvas");
  Transform* button = canvas ? canvas->transform()->Find("Level" + std::to_string(level + 1)) : nullptr;
  return button ? button->position() : vec3(0);
}

vec3 QuarrymarkSession::BodyOf(const GameObject& animal) const {
  const auto* collider = animal.GetComponent<Collider>();
  return collider ? collider->bounds().center : animal.transform()->position();
}

Enemy* QuarrymarkSession::NearestEnemy() const {
  InGameManager* manager = InGameManager::Instance();
  if (!manager) return nullptr;
  Enemy* best = nullptr;
  float bestDistance = 1e9f;
  const vec3 eye = MainCamera() ? MainCamera()->transform()->position() : vec3(0);
  for (const auto& handle : manager->enemyScript) {
    Enemy* e = handle.Get();
    if (!e || !e->GetIsActive() || e->GetIsDead()) continue;
    const float d = math::Magnitude(e->thisTransform->position() - eye);
    if (d < bestDistance) {
      bestDistance = d;
      best = e;
    }
  }
  return best;
}

void QuarrymarkSession::HuntStep() {
  InGameManager* manager = InGameManager::Instance();
  FirstEnemy* first = manager ? manager->firstEnemyScript.Get() : nullptr;
  if (first && !first->GetIsDead() && first->gameObject()->activeInHierarchy()) {
    LookAt(BodyOf(*first->gameObject()));
  } else if (Enemy* e = NearestEnemy()) {
    LookAt(BodyOf(*e->gameObject()));
  } else {
    LookAtSky();
  }
  Step();
}

bool QuarrymarkSession::ChooseLevel(int level, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
    LookAt(LevelButton(level));
    Step();
    InGameManager* m = InGameManager::Instance();
    if (m && m->curvedCanvas && !m->curvedCanvas->activeSelf()) return true;
  }
  return false;
}

bool QuarrymarkSession::SaveScreenshot(const std::string& path) {
  RenderSystem* render = engine.GetSystem<RenderSystem>();
  return render && engine.GetSystem<WindowSystem>() && render->SaveScreenshot(path);
}

}  // namespace content
