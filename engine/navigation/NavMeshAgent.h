#pragma once
// Walks its object over the walkable mesh towards a destination, steering around other
// agents. The NavigationSystem moves the object every frame (and turns it to face where it
// goes while `updateRotation` is set). Moving the object by hand places the agent there on
// the next update. A disabled agent leaves the crowd and keeps its position. An agent where
// there is no mesh does nothing (logged once) until the mesh reaches it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class NavigationSystem;

class NavMeshAgent final : public Component {
 public:
  float speed = 3.5f;           // the fastest it goes, metres per second
  float acceleration = 8;       // metres per second²
  float angularSpeed = 120;     // degrees per second
  float stoppingDistance = 0;   // stops this near the destination
  float radius = 0.5f;
  float height = 2;
  bool updateRotation = true;
  // How it steers round other agents while it moves: High plans its velocity among them and
  // keeps its distance; Low samples far fewer velocities over nearer neighbours (for agents
  // nobody watches); None only lets the crowd push overlapping agents apart. A standing agent
  // (speed 0) plans nothing, whatever the setting.
  enum class Avoidance { None, Low, High };
  Avoidance obstacleAvoidance = Avoidance::High;
  // Off: it walks its path by itself, outside the crowd, straight from corner to corner of its
  // way over the mesh at full speed: nobody steers round it and it steers round nobody. For an
  // agent no one sees walking on, at a small part of the crowd's cost. On again, it joins the
  // crowd where it has got to and carries on to its destination.
  bool inCrowd = true;

  // Heads for the nearest reachable point of the mesh to `target`; false (logged once) when
  // nothing reachable is near it or the target is not finite, and the agent keeps its course.
  // Asking again for the destination it already heads for keeps its path (no new search).
  bool SetDestination(const vec3& target);
  const vec3& destination() const { return destination_; }
  // The next corner of its path, or its own position when it has none.
  vec3 steeringTarget() const;
  vec3 velocity() const;
  float currentSpeed() const { return glm::length(velocity()); }
  bool hasPath() const;
  // Straight-line distance left to the destination, 0 without one.
  float remainingDistance() const;
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }
  // Stops and forgets the destination.
  void ResetPath();
  // Puts the agent at the nearest mesh point to `position`; false when there is none near.
  bool Warp(const vec3& position);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  NavigationSystem* system_ = nullptr;
  int crowdIndex_ = -1;
  int listedAt_ = -1;  // index in the system's list of agents
  vec3 placed_{0};  // where the system last put the object
  vec3 destination_{0};
  vec3 requested_{0};  // the target as asked for, before snapping to the mesh
  bool hasDestination_ = false;
  bool targetPending_ = false;
  bool parked_ = false;  // standing with a destination: the crowd holds no path for it meanwhile
  // Walking alone: the corners of its way still ahead, whether they end short of the
  // destination (found as far as the search reached), and its last velocity.
  std::vector<vec3> way_;
  size_t wayNext_ = 0;
  bool wayPlanned_ = false;
  bool wayPartial_ = false;
  vec3 aloneVelocity_{0};
  void ForgetWay() {
    way_.clear();
    wayNext_ = 0;
    wayPlanned_ = false;
    wayPartial_ = false;
  }
  float appliedSpeed_ = -1, appliedAcceleration_ = -1, appliedRadius_ = -1, appliedHeight_ = -1;
  Avoidance appliedAvoidance_ = Avoidance::High;
};

}  // namespace engine
