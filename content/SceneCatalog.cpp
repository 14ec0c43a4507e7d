#include "content/SceneCatalog.h"

#include "content/audio/AudioManagerBuilder.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/MainMenu.h"
#include "content/scenes/PlayFaunaria.h"
#include "content/scenes/PlayQuarrymark.h"
#include "content/scenes/Splash.h"
#include "content/scenes/VRWarning.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/ads/AdStartupManager.h"
#include "game/ads/AdvertisingManager.h"
#include "game/core/GameGlobal.h"
#include "game/core/MainManager.h"
#include "game/core/StoredSettings.h"
#include "game/flow/SceneFlow.h"

namespace content {

const char* const kFirstScene = kSplash;

void RegisterScenes(engine::Engine& engine) {
  engine.RegisterScene("Empty", [](engine::Scene& scene) { scene.CreateGameObject("World"); });
  engine.RegisterScene(kSplash, BuildSplash);
  engine.RegisterScene(SceneFlow::kLoadingScene, BuildLoadingScene);
  engine.RegisterScene(SceneFlow::kMainMenu, BuildMainMenu);
  engine.RegisterScene(SceneFlow::kVRWarning, BuildVRWarning);
  engine.RegisterScene(SceneFlow::kPlayQuarrymark, BuildPlayQuarrymark);
  engine.RegisterScene(SceneFlow::kPlayFaunaria, BuildPlayFaunaria);
}

void CreateRunServices(engine::Engine& engine) {
  // The lookup makes a repeated call keep the existing MainManager instead of adding a second.
  if (!engine.FindObjectOfType<MainManager>(true)) engine::GameObject::Create("MainManager")->AddComponent<MainManager>();
  CreateAudioManager(*SoundLibrary::Shared());
}

void ResetRunState(uint64_t seed) {
  GameGlobal::RestoreStartValues();
  MainManager::realtime = 0;
  AdStartupManager::_isInitialized.reset();  // each run has an ads service of its own to start
  AdvertisingManager::adsCounter = 0;
  AdvertisingManager::timeElapsedSinceLastAds = 0;
  engine::Random::InitState(seed);
}

bool StartGame(engine::Engine& engine, std::string_view scene, Enums::GameMode mode) {
  RegisterScenes(engine);
  // A desktop has no viewer and no settings panel at start: the mode asked for decides, with
  // the controller a player of that mode would have.
  GameGlobal::gameMode = mode;
  GameGlobal::gameController =
      mode == Enums::GameMode::vr ? Enums::GameController::automatic : Enums::GameController::manual;
  if (scene == kFirstScene || !engine.HasScene(scene)) return engine.LoadScene(scene);

  engine::Log::Info("Starting in \"" + std::string(scene) + "\" without the splash.");
  CreateRunServices(engine);
  StoredSettings::Load();
  const bool playScene = scene == SceneFlow::kPlayQuarrymark || scene == SceneFlow::kPlayFaunaria;
  if (playScene) {
    GameGlobal::sceneType =
        scene == SceneFlow::kPlayQuarrymark ? Enums::SceneType::quarrymark : Enums::SceneType::faunaria;
  }
  if (playScene && mode == Enums::GameMode::vr) {
    // As the mode selection hands a play scene over in VR mode: the loading screen switches
    // VR on, then opens the scene.
    GameGlobal::sceneName = std::string(scene);
    GameGlobal::sceneLoadMode = Enums::SceneLoadMode::vr;
    return engine.LoadScene(SceneFlow::kLoadingScene);
  }
  GameGlobal::sceneLoadMode = Enums::SceneLoadMode::normal;
  return engine.LoadScene(scene);
}

}  // namespace content
