#pragma once
// The VR runtime as game code sees it: plain calls, grouped by who makes them and when. Every
// call is safe without a runtime (a desktop build without VR, a logic test): VR reads as off,
// starting fails at once, queries give empty answers.
//
//   start-up and shut-down  IsInitializationComplete, InitializeLoader (wait until done, then
//                           ActiveLoaderPresent tells success; StartStatus tells why not),
//                           StartSubsystems, StopSubsystems, DeinitializeLoader
//   every frame             renderingEnabled / SetRenderingEnabled, the viewer's buttons
//   head tracking           GetNodeStates, the head-mounted device and its input subsystem
//   the viewer              scan (opens the chooser), new parameters?, reload, screen update
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/math/Math.h"
#include "engine/vr/TrackingNodes.h"
#include "engine/vr/VrLoader.h"

namespace engine {

class VrSystem;

// Tracking origin flags.
enum XRTrackingOrigin : int { kOriginDevice = 1, kOriginFloor = 2, kOriginTrackingReference = 4, kOriginUnbounded = 8 };

// The runtime's view of a tracked input device's tracking (recentre, origin, play area).
class XRInputSubsystem {
 public:
  bool TryRecenter();
  int GetTrackingOriginMode() const;
  bool TryGetBoundaryPoints(std::vector<vec3>& points) const;
};

// A device with head-mounted characteristics: on a phone, the phone in its viewer.
struct XRInputDevice {
  std::string name;
};

class XR {
 public:
  // ---- start-up and shut-down ----
  static bool IsInitializationComplete();
  static AsyncOperationPtr InitializeLoader();
  static bool ActiveLoaderPresent();
  static VrStartStatus StartStatus();
  static void StartSubsystems();
  static void StopSubsystems();
  static void DeinitializeLoader();

  // ---- rendering ----
  static bool renderingEnabled();
  static void SetRenderingEnabled(bool enabled);
  static bool IsDeviceActive();
  static std::string LoadedDeviceName();
  // GPU time of the last frame in seconds; false where the driver cannot measure it.
  static bool TryGetGpuTimeLastFrame(float& seconds);

  // ---- head tracking ----
  static void GetNodeStates(std::vector<XRNodeState>& states);
  // Clears `devices` and adds the head-mounted one while head tracking runs.
  static void GetHeadMountedDevices(std::vector<XRInputDevice>& devices);
  // Null when nothing tracks it.
  static XRInputSubsystem* GetInputSubsystem(const XRInputDevice& device);
  // Whether the device says if it is worn (a phone cannot), and if so its answer.
  static std::optional<bool> TryGetUserPresence(const XRInputDevice& device);

  // ---- the viewer ----
  static bool IsCloseButtonPressed();
  static bool IsGearButtonPressed();
  static void ScanViewerParameters();
  static bool HasNewViewerParameters();
  static void ReloadViewerParameters();
  static void UpdateScreenParameters();

 private:
  static VrSystem* Runtime();
};

}  // namespace engine
