/*
 * Wraps the XR runtime in static queries that give a neutral answer when no device or pose is
 * available. Node queries go through NodePose, and those about the headset start from the first
 * head-mounted device. The lists and the warning flag are shared static state without locking, so
 * calls belong on one thread.
 */
#include "game/vr/XRSupportUtil.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/vr/XR.h"

using engine::quat;
using engine::vec3;
using engine::XR;

namespace {

// The first entry of the wanted type that has the wanted pose answers.
template <typename Pose, typename Read>
Pose NodePose(int node, Pose none, Read read) {
  XR::GetNodeStates(XRSupportUtil::nodeStates);
  for (const engine::XRNodeState& state : XRSupportUtil::nodeStates) {
    // A matching entry without the wanted pose does not end the search; a later one of the same
    // type may have it.
    if (static_cast<int>(state.nodeType) != node) continue;
    if (const auto& pose = read(state)) return *pose;
  }
  return none;
}

bool HeadMountedDevice(engine::XRInputDevice& device) {
  std::vector<engine::XRInputDevice> devices;
  XR::GetHeadMountedDevices(devices);
  if (devices.empty()) return false;
  device = devices[0];
  return true;
}

engine::XRInputSubsystem* HeadMountedSubsystem() {
  engine::XRInputDevice device;
  // Null when there is no headset, so each caller tests the result before using it.
  return HeadMountedDevice(device) ? XR::GetInputSubsystem(device) : nullptr;
}

}  // namespace

bool XRSupportUtil::IsXREnabled() { return XR::renderingEnabled(); }

bool XRSupportUtil::IsXRDevicePresent() { return XR::IsDeviceActive(); }

bool XRSupportUtil::IsUserPresent(bool defaultPresence) {
  engine::XRInputDevice device;
  if (!HeadMountedDevice(device)) {
    // Callers may ask every frame, so the warning is logged once per run.
    if (!outputPresenceWarning) {
      engine::Log::Warning("No head-mounted devices found. Possibly no HMD is available to the XR system.");
      outputPresenceWarning = true;
    }
    return defaultPresence;
  }
  const std::optional<bool> present = XR::TryGetUserPresence(device);
  // A device that cannot report presence gives the caller's default, just as a missing device
  // does.
  return present ? *present : defaultPresence;
}

vec3 XRSupportUtil::GetXRNodeLocalPosition(int node) {
  return NodePose(node, vec3(0), [](const engine::XRNodeState& s) { return s.position; });
}

quat XRSupportUtil::GetXRNodeLocalRotation(int node) {
  // The fallback is the identity rotation, with w first, so an untracked node counts as not
  // turned.
  return NodePose(node, quat(1, 0, 0, 0), [](const engine::XRNodeState& s) { return s.rotation; });
}

vec3 XRSupportUtil::GetXRNodeCenterEyeLocalPosition() { return GetXRNodeLocalPosition(static_cast<int>(engine::XRNode::CenterEye)); }
quat XRSupportUtil::GetXRNodeCenterEyeLocalRotation() { return GetXRNodeLocalRotation(static_cast<int>(engine::XRNode::CenterEye)); }
vec3 XRSupportUtil::GetXRNodeHeadLocalPosition() { return GetXRNodeLocalPosition(static_cast<int>(engine::XRNode::Head)); }
quat XRSupportUtil::GetXRNodeHeadLocalRotation() { return GetXRNodeLocalRotation(static_cast<int>(engine::XRNode::Head)); }

void XRSupportUtil::Recenter() {
  if (engine::XRInputSubsystem* subsystem = HeadMountedSubsystem()) subsystem->TryRecenter();
}

std::string XRSupportUtil::GetLoadedDeviceName() { return XR::LoadedDeviceName(); }

bool XRSupportUtil::IsRoomScale() {
  engine::XRInputSubsystem* subsystem = HeadMountedSubsystem();
  // The tracking origin mode is tested as a bit mask, so other bits may be set beside the floor
  // one.
  return subsystem && (subsystem->GetTrackingOriginMode() & engine::kOriginFloor) != 0;
}

bool XRSupportUtil::IsLargePlayspace() {
  engine::XRInputSubsystem* subsystem = HeadMountedSubsystem();
  if (!subsystem) return false;
  subsystem->TryGetBoundaryPoints(_boundaryPoints);
  // An empty list gives a diagonal of 0 and so counts as not large; exactly 1 is not large either.
  return BoxDiagonalFromOrigin(_boundaryPoints) > 1.0f;
}

float XRSupportUtil::BoxDiagonalFromOrigin(const std::vector<vec3>& points) {
  // Starting both corners at zero is what includes the origin. Points (1, 0, 1) and (3, 0, 4) give
  // a box from (0, 0, 0) to (3, 0, 4) and a diagonal of 5.
  vec3 lo(0), hi(0);
  for (const vec3& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return glm::length(hi - lo);
}

float XRSupportUtil::GetGPUTime() {
  // Stays 0 if the runtime writes no time.
  float seconds = 0;
  XR::TryGetGpuTimeLastFrame(seconds);
  return seconds;
}
