/*
 * Passes the next scene and its load mode to the loading screen through GameGlobal.
 */
#include "game/flow/SceneFlow.h"

#include "engine/core/Engine.h"
#include "game/core/GameGlobal.h"

Enums::SceneLoadMode SceneFlow::LoadModeForGameMode() {
  return GameGlobal::gameMode == Enums::GameMode::vr ? Enums::SceneLoadMode::vr : Enums::SceneLoadMode::normal;
}

bool SceneFlow::HandOver(const std::string& sceneName, Enums::SceneLoadMode loadMode) {
  // Written before the load so the loading scene finds them; they stay written even when the load
  // is refused.
  GameGlobal::sceneName = sceneName;
  GameGlobal::sceneLoadMode = loadMode;
  engine::Engine* engine = engine::Engine::Current();
  return engine && engine->LoadScene(kLoadingScene);
}
