/*
 * Prepares the app and plays the logo sequence. Start finds the camera and loads the settings,
 * Update watches for a running VR loader to stop, and the fade runs as a coroutine once StartGame
 * is called. Both fades go through ApplyAlpha, which keeps the working colour and the logo in
 * step.
 */
#include "game/flow/Splash.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/vr/XR.h"
#include "game/core/GameGlobal.h"
#include "game/core/StoredSettings.h"
#include "game/flow/SceneFlow.h"

void Splash::Awake() {
  // Takes over the logo's own tint, so that fading changes nothing but its alpha.
  if (engine::Image* logo = imgLogo.Get()) color = logo->color;
  ApplyAlpha(0);
}

void Splash::Start() {
  mainCamera = engine::Camera::main();
  engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
  engine::Screen::SetBrightness(1);
  StoredSettings::Load();
}

void Splash::Update() {
  // Repeats until VR has been found on and stopped; never again after that.
  if (isInitialized || !engine::XR::IsInitializationComplete()) return;
  isInitialized = true;
  StopVr();
}

void Splash::StopVr() {
  engine::XR::StopSubsystems();
  engine::XR::DeinitializeLoader();
  if (engine::Camera* camera = mainCamera.Get()) {
    // Puts the camera back to a flat view once VR has been stopped.
    camera->ResetAspect();
    camera->fieldOfView = defaultFieldOfView;
  }
}

void Splash::StartGame() { StartCoroutine(StartAnimation()); }

void Splash::ApplyAlpha(float alpha) {
  color.a = std::clamp(alpha, 0.0f, 1.0f);
  if (engine::Image* logo = imgLogo.Get()) logo->color = color;
}

engine::Coroutine Splash::StartAnimation() {
  if (engine::Image* logo = imgLogo.Get()) color = logo->color;
  ApplyAlpha(0);
  // The clamp in ApplyAlpha lets alpha land on exactly 1, which ends the loop. A frame of 0.03 s
  // adds 0.02, so 50 such frames fill it.
  while (color.a < 1) {
    ApplyAlpha(color.a + engine::Time::deltaTime() / fadeTime);
    co_await engine::NextFrame();
  }
  co_await cachedWaitForSeconds;
  while (color.a > 0) {
    ApplyAlpha(color.a - engine::Time::deltaTime() / fadeTime);
    co_await engine::NextFrame();
  }
  co_await cachedWaitForSeconds;
  SceneFlow::HandOver(SceneFlow::kMainMenu, Enums::SceneLoadMode::normal);
}
