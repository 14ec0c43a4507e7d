/*
 * Compares the wanted VR state with the runtime's in Update and makes at most one switch, after
 * which isInitialized blocks another. StartXR finishes over several frames, StopXR within the
 * call.
 */
#include "game/vr/VrModeManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/vr/XR.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameGlobal.h"

using engine::XR;

void VrModeManager::Start() {
  mainCamera = engine::Camera::main();
  engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
  engine::Screen::SetBrightness(1.0f);
}

void VrModeManager::Update() {
  if (startVrControl) {
    if (startVrActivate && !isInitialized && !XR::IsInitializationComplete()) {
      // Set before the start completes; otherwise each frame of waiting would begin another one.
      isInitialized = true;
      EnterVR();
    } else if (!startVrActivate && !isInitialized && XR::IsInitializationComplete()) {
      isInitialized = true;
      StopXR();
    }
    return;
  }
  if (GameGlobal::gameMode == Enums::GameMode::vr) {
    if (!isInitialized && !XR::IsInitializationComplete()) {
      isInitialized = true;
      EnterVR();
    }
    // Checked apart from the start above, because completion comes in a later frame or VR may
    // already be on when the scene opens.
    if (XR::IsInitializationComplete()) {
      if (XR::IsCloseButtonPressed()) MainMenu();
      if (XR::IsGearButtonPressed()) XR::ScanViewerParameters();
      XR::UpdateScreenParameters();
    }
    return;
  }
  if (!isInitialized && XR::IsInitializationComplete()) {
    isInitialized = true;
    StopXR();
  }
}

void VrModeManager::EnterVR() {
  StartCoroutine(StartXR());
  if (XR::HasNewViewerParameters()) XR::ReloadViewerParameters();
}

engine::Coroutine VrModeManager::StartXR() {
  co_await engine::WaitUntilDone(XR::InitializeLoader());
  // A failed initialisation leaves no active loader, so there is nothing to start.
  if (XR::ActiveLoaderPresent()) XR::StartSubsystems();
  if (startVrControl) {
    co_await engine::WaitForSeconds(3);
    SetEnabled(false);
  }
}

void VrModeManager::StopXR() {
  // The subsystems are stopped before the loader they run on is taken down.
  XR::StopSubsystems();
  XR::DeinitializeLoader();
  if (engine::Camera* camera = mainCamera.Get()) {
    camera->ResetAspect();
    camera->fieldOfView = defaultFieldOfView;
  }
  SetEnabled(false);
}

void VrModeManager::MainMenu() {
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->playRandomSound = false;
    audio->StopAmbiance();
    audio->PlayButtonClick();
  }
  GameGlobal::gameState = Enums::GameState::start;
  // The destination travels in GameGlobal, since LoadScene is told only about the loading scene;
  // these values must be written before that call.
  GameGlobal::sceneName = "VRWarning";
  GameGlobal::sceneLoadMode = Enums::SceneLoadMode::vr;
  if (engine::Engine* e = engine::Engine::Current()) e->LoadScene("LoadingScene");
}
