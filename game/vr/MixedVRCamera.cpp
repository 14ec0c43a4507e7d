/*
 * Prepares a camera for play without VR rendering and copies the centre-eye rotation to it each
 * frame. Awake caches what the coroutine begun in Start and Update use.
 */
#include "game/vr/MixedVRCamera.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/vr/XR.h"
#include "game/core/GameGlobal.h"
#include "game/vr/XRSupportUtil.h"

void MixedVRCamera::Awake() {
  if (GameGlobal::gameMode == Enums::GameMode::vr) {
    // Returns before the transform is cached, so Update must not run in this mode.
    SetEnabled(false);
    return;
  }
  thisTransform = transform();
  vrCamera = gameObject()->GetComponent<engine::Camera>();
  if (engine::Camera* camera = vrCamera.Get()) camera->fieldOfView = fieldOfView;
}

void MixedVRCamera::Start() { StartCoroutine(LoadVRMode(GameGlobal::gameMode == Enums::GameMode::vr)); }

engine::Coroutine MixedVRCamera::LoadVRMode(bool vrMode) {
  engine::XR::SetRenderingEnabled(vrMode);
  // Recentring and the aspect reset wait one frame after rendering is switched.
  co_await engine::NextFrame();
  if (!vrMode) {
    XRSupportUtil::Recenter();
    if (engine::Camera* camera = vrCamera.Get()) camera->ResetAspect();
  }
}

void MixedVRCamera::Update() {
  // Off a device the camera keeps its own rotation.
  if (engine::XR::renderingEnabled() || !engine::Application::isDeviceBuild()) return;
  thisTransform->SetLocalRotation(XRSupportUtil::GetXRNodeCenterEyeLocalRotation());
}
