#pragma once
// A player made of code: an input source that plays the real game through the inputs a
// person uses (PilotHands). Each frame it looks at what the camera saw (where the menu
// buttons were drawn, where the level buttons, the end panel and the predators stand, where
// the farm and the animals are) and turns the view, taps, pushes the stick or presses a key;
// the game's own gaze dwell presses world buttons and fires. It calls no game operation:
// whatever it does, a person could do the same.
//
// It follows a plan of tasks, each in its scene, and starts over when the plan is done
// (`rounds()` counts how often). While a task's scene is not up (the splash, the loading
// screen) it holds still.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"
#include "game/autoplay/HuntPilot.h"
#include "game/autoplay/MenuPilot.h"
#include "game/autoplay/PilotHands.h"
#include "game/autoplay/PilotTask.h"
#include "game/autoplay/RoamPilot.h"

class Autopilot final : public engine::InputSource {
 public:
  explicit Autopilot(std::vector<PilotTask> plan);
  // The whole game from the splash: the settings with VR mode switched on and back off, the
  // hunt (level 1 won, then restarted, level 2 lost on purpose), Faunaria (to the farm, past
  // animals and back), the menu again, and out through the exit and the rating prompt.
  static std::vector<PilotTask> WholeGamePlan();

  void Poll(std::vector<engine::InputEvent>& events) override;
  // No motion sensors: the view turns by the virtual gyroscope, as on a desktop.
  engine::InputDevices devices() const override { return {}; }

  // Rounds of the plan played; a round that ends the game counts once the game quits.
  int rounds() const;
  size_t taskIndex() const { return task_; }
  const std::vector<PilotTask>& plan() const { return plan_; }
  // Tasks done since the start, over every round.
  int64_t tasksDone() const { return tasksDone_; }
  // What it is doing now, for its label and the log.
  const std::string& doing() const { return doing_; }

 private:
  void Say(const std::string& what);
  void NextTask();

  std::vector<PilotTask> plan_;
  size_t task_ = 0;
  int rounds_ = 0;
  int64_t tasksDone_ = 0;
  double taskStarted_ = 0;
  bool warnedSlow_ = false;
  bool begun_ = false;        // the task's scene is up and the task has started
  bool scenePlayed_ = false;  // the task has played a frame in its scene
  std::string doing_;
  PilotHands hands_;
  MenuPilot menus_;
  HuntPilot hunt_;
  RoamPilot roam_;
};
