#pragma once
// The autopilot in the hunt. On the level canvas it rests its gaze on the task's level
// button; in play it shoots the first enemy, then the nearest living predator (the reticle's
// dwell fires), or, losing on purpose, watches the sky until the pack wins; on the end panel
// it rests on the task's button. A level meant to be won and lost instead is played again.
#include <string>

#include "engine/core/Handle.h"
#include "game/autoplay/PilotHands.h"
#include "game/autoplay/PilotTask.h"

namespace engine {
class GameObject;
}

class HuntPilot {
 public:
  // How often it presses the fire key while on target, seconds.
  static constexpr double kFireInterval = 0.3;
  // A predator nearer than this is about to strike: it becomes the target.
  static constexpr float kCloseIn = 8;

  void Begin(const PilotTask& task);
  // One frame of `task` (it ends by leaving the scene).
  void Play(const PilotTask& task, PilotHands& hands);
  // The level meant to be won was lost: the task goes again after the restart.
  bool again() const { return again_; }
  // What it is doing, for the label.
  const std::string& doing() const { return doing_; }

 private:
  void Aim(const PilotTask& task, PilotHands& hands);
  void Fire(bool onTarget, PilotHands& hands);
  double nextFire_ = 0;
  engine::Handle<engine::GameObject> target_;
  bool again_ = false;
  bool outcomeSaid_ = false;
  std::string doing_;
};
