#pragma once
// A player made of code: an input source that plays the real game through the inputs a
// person uses. Each frame it looks at what the camera saw (where the level buttons, the end
// panel's buttons and the predators are) and turns the view towards its goal by dragging the
// virtual gyroscope; the game's own gaze dwell then presses the buttons and fires. It calls
// no game operation: whatever it does, a person with a mouse could do the same.
//
// It follows a plan of tasks, one after the other, and starts over when the plan is done
// (`rounds()` counts how often).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/input/InputSource.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
}

class Autopilot final : public engine::InputSource {
 public:
  // How fast it turns its head.
  static constexpr float kTurnDegreesPerSecond = 240;

  struct Task {
    enum class Kind {
      WinHuntLevel,   // choose `level` (0-based), shoot every predator, then rest on `button`
      LoseHuntLevel,  // choose `level`, look at the sky until the pack wins, then `button`
    };
    Kind kind = Kind::WinHuntLevel;
    int level = 0;
    std::string button = "btnRestart";  // on the end panel
  };

  explicit Autopilot(std::vector<Task> plan);
  // The hunt: level 1 won, level 2 lost on purpose, each ended by restarting.
  static std::vector<Task> HuntPlan();

  void Poll(std::vector<engine::InputEvent>& events) override;
  // No motion sensors: the view turns by the virtual gyroscope, as on a desktop.
  engine::InputDevices devices() const override { return {}; }

  int rounds() const { return rounds_; }
  size_t taskIndex() const { return task_; }
  // What it is doing now, for its label and the log.
  const std::string& doing() const { return doing_; }

 private:
  enum class Stage { ChooseLevel, Play, EndPanel };

  // Where to look this frame; false: nowhere in particular (hold still).
  bool Aim(engine::vec3& point);
  bool AimInHunt(const Task& task, engine::vec3& point);
  void NextTask();
  void Say(const std::string& what);

  std::vector<Task> plan_;
  size_t task_ = 0;
  int rounds_ = 0;
  Stage stage_ = Stage::ChooseLevel;
  engine::Handle<engine::GameObject> endPanel_;
  bool holding_ = false;
  std::string doing_;
};
