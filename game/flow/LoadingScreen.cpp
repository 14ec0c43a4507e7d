/*
 * Runs the pause and the load in a coroutine while Update animates the label each frame. The two
 * meet in `async`, which is null until the pause ends, so the bar does not move before then.
 */
#include "game/flow/LoadingScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/GameGlobal.h"
#include "game/flow/SceneFlow.h"

void LoadingScreen::Start() { StartCoroutine(LoadNextScene()); }

engine::Coroutine LoadingScreen::LoadNextScene() {
  co_await engine::WaitForSeconds(kPause);
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) co_return;
  // Copied, so the test and the log after the wait still name the scene that was asked for.
  const std::string next = GameGlobal::sceneName;
  async = engine->LoadSceneAsync(next);
  co_await engine::WaitUntilDone(async);
  // A failed main menu is not retried, which would loop through this screen for ever.
  if (async->failed && next != SceneFlow::kMainMenu) {
    engine::Log::Error("The loading screen could not load \"" + next + "\"; going back to the main menu.");
    SceneFlow::HandOver(SceneFlow::kMainMenu, Enums::SceneLoadMode::normal);
  }
}

void LoadingScreen::Update() {
  elapsedTime += engine::Time::deltaTime();
  if (elapsedTime > kDotInterval) {
    elapsedTime = 0;
    counter = (counter + 1) % 4;
    tmp = counter != 0 ? tmp + "." : "";
    ShowLabel(strLoading + " " + tmp);
  }
  if (async) ShowProgress(async->progress);
}
