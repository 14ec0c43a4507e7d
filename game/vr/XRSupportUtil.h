#pragma once
// Queries on the VR runtime's head tracking: node poses, recentre, user presence, room scale,
// play-space size and GPU time. The node queries refill one shared list rather than allocate.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/vr/TrackingNodes.h"

class XRSupportUtil {
 public:
  static inline std::vector<engine::XRNodeState> nodeStates;
  static inline bool outputPresenceWarning = false;
  static inline std::vector<engine::vec3> _boundaryPoints;

  static bool IsXREnabled();
  static bool IsXRDevicePresent();
  static bool IsUserPresent(bool defaultPresence);
  static engine::vec3 GetXRNodeCenterEyeLocalPosition();
  static engine::quat GetXRNodeCenterEyeLocalRotation();
  static engine::vec3 GetXRNodeHeadLocalPosition();
  static engine::quat GetXRNodeHeadLocalRotation();
  static engine::vec3 GetXRNodeLocalPosition(int node);
  static engine::quat GetXRNodeLocalRotation(int node);
  static void Recenter();
  static std::string GetLoadedDeviceName();
  static bool IsRoomScale();
  static bool IsLargePlayspace();
  static float GetGPUTime();
  // The diagonal of the axis-aligned box that holds the origin and every point.
  static float BoxDiagonalFromOrigin(const std::vector<engine::vec3>& points);
};
