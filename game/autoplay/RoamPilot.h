#pragma once
// The autopilot in Faunaria: walks with the touch stick to the farm (the farm's sound area),
// looking at the animals it passes, then back to where it started, and leaves by the back
// key. The stick walks relative to the view, so it can look at an animal while it walks on;
// when it makes no headway (a tree, the fence) it steps aside for a while.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "game/autoplay/PilotHands.h"
#include "game/autoplay/PilotTask.h"

namespace engine {
class GameObject;
}

class RoamPilot {
 public:
  // Near enough to the farm's middle: well inside its sound area.
  static constexpr float kAtFarm = 26;
  static constexpr float kAtStart = 4;
  // An animal this near is looked at, for this long, once.
  static constexpr float kGlanceDistance = 14;
  static constexpr double kGlanceSeconds = 1.5;
  // Less headway than this over kHeadwaySeconds is being stuck.
  static constexpr float kHeadway = 0.8f;
  static constexpr double kHeadwaySeconds = 2;
  static constexpr double kSidestepSeconds = 2.5;

  void Begin(const PilotTask& task);
  // One frame (the task ends by leaving the scene).
  void Play(const PilotTask& task, PilotHands& hands);
  const std::string& doing() const { return doing_; }
  int animalsSeen() const { return static_cast<int>(seen_.size()); }

 private:
  enum class Leg { Starting, ToFarm, Back, Leaving };
  // The stick deflection that walks along world direction `d` with the view as it is.
  static engine::vec2 StickFor(const engine::vec3& d);
  void Walk(const engine::vec3& goal, PilotHands& hands);

  Leg leg_ = Leg::Starting;
  engine::vec3 start_{0};
  engine::vec3 checkpoint_{0};
  double checkpointTime_ = 0;
  double sidestepUntil_ = 0;
  float sidestepSign_ = 1;
  engine::Handle<engine::GameObject> glance_;
  double glanceUntil_ = 0;
  std::vector<engine::Handle<engine::GameObject>> seen_;
  double nextBackKey_ = 0;
  std::string doing_;
};
