#pragma once
// The autopilot in the main menu and the mode selection: taps the buttons a task needs, one
// at a time with a pause a watcher can follow, and reads the screen to know it worked.
#include <string>

#include "game/autoplay/PilotHands.h"
#include "game/autoplay/PilotTask.h"

class MenuPilot {
 public:
  // Pause between two presses, seconds.
  static constexpr double kPause = 0.8;

  void Begin(const PilotTask& task);
  // One frame of `task`; true when it is done without leaving the scene.
  bool Play(const PilotTask& task, PilotHands& hands);

 private:
  // Presses the button named `name` unless a press is still fresh; false while it is not up.
  bool Press(const char* name, PilotHands& hands);

  double nextPress_ = 0;
  std::string labelBefore_;
  bool exitPressed_ = false;
};
