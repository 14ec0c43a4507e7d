/*
 * Forwards static calls to the current VrSystem, which holds all the state, and supplies the
 * answers given when there is none. The runtime is looked up anew on every call, so nothing here
 * keeps a pointer to it. Node states, the device list, the input subsystem, recentring and the
 * tracking origin also need its subsystems to be running; the other calls need only the runtime
 * itself.
 */
#include "engine/vr/XR.h"

#include <memory>

#include "engine/vr/VrSystem.h"

namespace engine {

VrSystem* XR::Runtime() { return VrSystem::Current(); }

bool XRInputSubsystem::TryRecenter() {
  VrSystem* vr = VrSystem::Current();
  if (!vr || !vr->deviceActive()) return false;
  vr->Recenter();
  return true;
}

// 0 matches none of the XRTrackingOrigin flags, so callers can tell "not tracking" from
// kOriginDevice, which is 1.
int XRInputSubsystem::GetTrackingOriginMode() const {
  VrSystem* vr = VrSystem::Current();
  return vr && vr->deviceActive() ? vr->trackingOriginMode() : 0;
}

// Does not require running subsystems, unlike the other two methods. Without a runtime the list is
// still cleared, so points from an earlier call cannot be mistaken for an answer.
bool XRInputSubsystem::TryGetBoundaryPoints(std::vector<vec3>& points) const {
  VrSystem* vr = VrSystem::Current();
  if (!vr) {
    points.clear();
    return false;
  }
  return vr->TryGetBoundaryPoints(points);
}

bool XR::IsInitializationComplete() {
  VrSystem* vr = Runtime();
  return vr && vr->loader().initializationComplete();
}

// The result is never null on the path without a runtime: the caller gets an operation already
// done and failed, so code that waits for isDone ends at once.
AsyncOperationPtr XR::InitializeLoader() {
  if (VrSystem* vr = Runtime()) return vr->InitializeLoader();
  auto failed = std::make_shared<AsyncOperation>();
  failed->isDone = true;
  failed->failed = true;
  return failed;
}

bool XR::ActiveLoaderPresent() {
  VrSystem* vr = Runtime();
  return vr && vr->loader().activeLoaderPresent();
}

VrStartStatus XR::StartStatus() {
  VrSystem* vr = Runtime();
  return vr ? vr->loader().status() : VrStartStatus{};
}

void XR::StartSubsystems() {
  if (VrSystem* vr = Runtime()) vr->StartSubsystems();
}

void XR::StopSubsystems() {
  if (VrSystem* vr = Runtime()) vr->StopSubsystems();
}

void XR::DeinitializeLoader() {
  if (VrSystem* vr = Runtime()) vr->DeinitializeLoader();
}

bool XR::renderingEnabled() {
  VrSystem* vr = Runtime();
  return vr && vr->renderingEnabled();
}

// Without a runtime the value is dropped, not remembered: renderingEnabled() goes on returning
// false.
void XR::SetRenderingEnabled(bool enabled) {
  if (VrSystem* vr = Runtime()) vr->SetRenderingEnabled(enabled);
}

bool XR::IsDeviceActive() {
  VrSystem* vr = Runtime();
  return vr && vr->deviceActive();
}

std::string XR::LoadedDeviceName() {
  VrSystem* vr = Runtime();
  return vr ? vr->loadedDeviceName() : std::string();
}

// Without a runtime `seconds` is left untouched, so read it only after a true result.
bool XR::TryGetGpuTimeLastFrame(float& seconds) {
  VrSystem* vr = Runtime();
  return vr && vr->LastFrameGpuTime(seconds);
}

void XR::GetNodeStates(std::vector<XRNodeState>& states) {
  VrSystem* vr = Runtime();
  if (vr && vr->deviceActive()) {
    vr->GetNodeStates(states);
  } else {
    // Callers may reuse one vector every frame; clearing it keeps the last poses from outliving
    // tracking.
    states.clear();
  }
}

void XR::GetHeadMountedDevices(std::vector<XRInputDevice>& devices) {
  devices.clear();
  // IsDeviceActive() is true only with a runtime, which is why Runtime() is dereferenced without a
  // check of its own.
  if (IsDeviceActive()) devices.push_back({Runtime()->loadedDeviceName()});
}

// One stateless object serves every device. A pointer kept after tracking stops still points to
// it, and its methods ask the runtime again, so TryRecenter then returns false.
XRInputSubsystem* XR::GetInputSubsystem(const XRInputDevice& /*device*/) {
  static XRInputSubsystem subsystem;
  return IsDeviceActive() ? &subsystem : nullptr;
}

std::optional<bool> XR::TryGetUserPresence(const XRInputDevice& /*device*/) {
  VrSystem* vr = Runtime();
  return vr ? vr->userPresence() : std::nullopt;
}

bool XR::IsCloseButtonPressed() {
  VrSystem* vr = Runtime();
  return vr && vr->closeButtonPressed();
}

bool XR::IsGearButtonPressed() {
  VrSystem* vr = Runtime();
  return vr && vr->settingsButtonPressed();
}

void XR::ScanViewerParameters() {
  if (VrSystem* vr = Runtime()) vr->ScanViewerParameters();
}

bool XR::HasNewViewerParameters() {
  VrSystem* vr = Runtime();
  return vr && vr->NewViewerParameters();
}

void XR::ReloadViewerParameters() {
  if (VrSystem* vr = Runtime()) vr->ReloadViewerParameters();
}

void XR::UpdateScreenParameters() {
  if (VrSystem* vr = Runtime()) vr->UpdateScreenParameters();
}

}  // namespace engine
