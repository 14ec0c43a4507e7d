/*
 * Passes an agent's orders to the NavigationSystem and answers questions about its motion.
 * Velocity, path and steering come from the agent's own corner list while inCrowd is off,
 * otherwise from the Detour crowd's entry at crowdIndex_. Without a system, SetDestination and
 * Warp return false, and those three queries give zero, no path and the object's own position.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <DetourCrowd.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {

void NavMeshAgent::OnEnable() {
  if (NavigationSystem* system = NavigationSystem::Current()) {
    system->Add(*this);
  } else {
    Log::WarningOnce("navigation-no-system",
                     "A navigation agent was enabled without a NavigationSystem in the engine; it does not move.");
  }
}

void NavMeshAgent::OnDisable() {
  if (system_) system_->Remove(*this);
}

bool NavMeshAgent::SetDestination(const vec3& target) {
  if (!math::IsFinite(target)) {
    Log::WarningOnce("agent-destination-nan", "A navigation agent was sent to a non-finite point; it keeps its course.");
    return false;
  }
  if (!system_) return false;
  return system_->RequestTarget(*this, target);
}

vec3 NavMeshAgent::steeringTarget() const {
  // Once the corners are used up (wayNext_ 2 of 2), the checks below still apply.
  if (system_ && !inCrowd && wayNext_ < way_.size()) return way_[wayNext_];
  if (system_ && crowdIndex_ >= 0) {
    const dtCrowdAgent* a = system_->crowd()->getAgent(crowdIndex_);
    if (a->ncorners > 0) return {a->cornerVerts[0], a->cornerVerts[1], a->cornerVerts[2]};
  }
  return transform()->position();
}

vec3 NavMeshAgent::velocity() const {
  if (system_ && !inCrowd) return aloneVelocity_;
  if (!system_ || crowdIndex_ < 0) return vec3(0);
  const dtCrowdAgent* a = system_->crowd()->getAgent(crowdIndex_);
  return {a->vel[0], a->vel[1], a->vel[2]};
}

bool NavMeshAgent::hasPath() const {
  // A way not yet planned counts as a path, so waiting for a plan does not look like arrival.
  if (system_ && !inCrowd) return hasDestination_ && (!wayPlanned_ || wayNext_ < way_.size());
  if (!system_ || crowdIndex_ < 0 || !hasDestination_) return false;
  // For a parked agent the crowd's target state alone would read as no path.
  return parked_ || system_->crowd()->getAgent(crowdIndex_)->targetState != DT_CROWDAGENT_TARGET_NONE;
}

float NavMeshAgent::remainingDistance() const {
  return hasDestination_ ? glm::length(destination_ - transform()->position()) : 0.0f;
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  targetPending_ = false;
  parked_ = false;
  ForgetWay();
  // Clearing the flags alone would leave the crowd steering towards the old target.
  if (system_ && crowdIndex_ >= 0) system_->crowd()->resetMoveTarget(crowdIndex_);
}

bool NavMeshAgent::Warp(const vec3& position) {
  if (!math::IsFinite(position) || !system_) return false;
  return system_->Place(*this, position);
}

}  // namespace engine
