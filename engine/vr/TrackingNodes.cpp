/*
 * Swings a fixed neck offset by the head's orientation to place the eyes, then copies that pose
 * into a list of tracked nodes.
 */
#include "engine/vr/TrackingNodes.h"

namespace engine {

HeadPose ComputeHeadPose(const quat& orientation, const NeckModel& neck, float eyeSeparation) {
  HeadPose pose;
  pose.rotation = orientation;
  // Subtracting the unturned offset makes the identity orientation give exactly zero.
  pose.centreEye = orientation * neck.pivotToEyes - neck.pivotToEyes;
  const vec3 half = orientation * vec3(eyeSeparation / 2, 0, 0);
  pose.leftEye = pose.centreEye - half;
  pose.rightEye = pose.centreEye + half;
  return pose;
}

void FillNodeStates(const HeadPose& pose, std::vector<XRNodeState>& out) {
  out.clear();
  out.push_back({XRNode::CenterEye, pose.centreEye, pose.rotation});
  out.push_back({XRNode::Head, pose.centreEye, pose.rotation});
  out.push_back({XRNode::LeftEye, pose.leftEye, pose.rotation});
  out.push_back({XRNode::RightEye, pose.rightEye, pose.rotation});
}

}  // namespace engine
