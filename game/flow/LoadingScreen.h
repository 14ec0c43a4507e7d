#pragma once
// What both loading screens share: a second's pause in game time, then the background load
// of GameGlobal::sceneName, whose progress the bar follows; meanwhile the label reads
// "Loading" and then one, two, three and no dots in turn, a step each time more than 0.2 s
// have gathered. When the load fails (no scene of that name) the screen says so in the log
// and goes back to the main menu rather than wait for ever.
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

class LoadingScreen : public engine::Behaviour {
 public:
  static constexpr float kDotInterval = 0.2f;
  static constexpr float kPause = 1;

  engine::AsyncOperationPtr async;
  std::string strLoading = "Loading";
  std::string tmp;
  float elapsedTime = 0;
  int32_t counter = 0;

  void Start() final;
  void Update() final;

 protected:
  // What the screen shows on its canvas (or canvases).
  virtual void ShowLabel(const std::string& text) = 0;
  virtual void ShowProgress(float progress) = 0;

 private:
  engine::Coroutine LoadNextScene();
};
