#pragma once
// The tracked points of a phone in a viewer, from the head's orientation alone: a neck model
// puts the eyes ahead of and above the neck's pivot, so nodding moves them as a head does,
// and the eyes sit half the lens spacing either side. Positions are relative to where the
// centre eye is when the head is upright and facing forward, so an unmoved head reads zero.
#include <optional>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// The VR runtime's numbering.
enum class XRNode : int {
  LeftEye = 0,
  RightEye = 1,
  CenterEye = 2,
  Head = 3,
  LeftHand = 4,
  RightHand = 5,
  GameController = 6,
  TrackingReference = 7,
  HardwareTracker = 8,
};

struct XRNodeState {
  XRNode nodeType = XRNode::Head;
  std::optional<vec3> position;
  std::optional<quat> rotation;
};

struct NeckModel {
  vec3 pivotToEyes{0, 0.075f, 0.08f};  // metres, head frame: above and ahead of the pivot
};

struct HeadPose {
  quat rotation{1, 0, 0, 0};
  vec3 centreEye{0};  // see above
  vec3 leftEye{0};
  vec3 rightEye{0};
};

HeadPose ComputeHeadPose(const quat& orientation, const NeckModel& neck, float eyeSeparation);
// Clears `out` and fills it with the centre eye, head, left eye and right eye, in that order.
// [Limit: `out` keeps its capacity, so a reused list allocates only the first time.]
void FillNodeStates(const HeadPose& pose, std::vector<XRNodeState>& out);

}  // namespace engine
