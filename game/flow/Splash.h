#pragma once
// The first scene's screen: keeps the screen awake at full brightness, loads the stored
// settings, makes sure the app starts outside VR, and once told to start (StartGame, by the
// ads start-up) fades the logo in and out and moves on to the main menu through the loading
// screen: 1.5 s in, 1 s held, 1.5 s out, 1 s blank.
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
class Image;
}  // namespace engine

class Splash : public engine::Behaviour {
 public:
  static constexpr float defaultFieldOfView = 60;
  static constexpr float fadeTime = 1.5f;

  engine::Handle<engine::Image> imgLogo;
  engine::vec4 color{1};
  engine::WaitForSeconds cachedWaitForSeconds{1};
  engine::Handle<engine::Camera> mainCamera;
  bool isInitialized = false;

  // Starts the logo sequence; called once consent is settled.
  void StartGame();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Coroutine StartAnimation();
  void ApplyAlpha(float alpha);
  void StopVr();
};
