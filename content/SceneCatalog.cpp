/*
 * Links scene names to the functions that build them and chooses how the game is entered.
 * StartGame fills the table first, because its HasScene test and the final LoadScene both go by
 * those names. A direct start into another scene then creates the services, loads the settings and
 * sets the GameGlobal fields before the load, so they are in place when the scene is opened.
 */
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

bool StartGame(engine::Engine& engine, std::string_view scene) {
  RegisterScenes(engine);
  // An unregistered name skips the preparation and goes straight to LoadScene, whose result
  // reports the outcome.
  if (scene != kFirstScene && engine.HasScene(scene)) {
    engine::Log::Info("Starting in \"" + std::string(scene) + "\" without the splash.");
    CreateRunServices(engine);
    StoredSettings::Load();
    // As the mode selection would hand it over, hand-held as on a desktop.
    GameGlobal::gameMode = Enums::GameMode::normal;
    GameGlobal::gameController = Enums::GameController::manual;
    GameGlobal::sceneLoadMode = Enums::SceneLoadMode::normal;
    // Other scenes leave sceneType as it was.
    if (scene == SceneFlow::kPlayQuarrymark) GameGlobal::sceneType = Enums::SceneType::quarrymark;
  }
  return engine.LoadScene(scene);
}

}  // namespace content
