#pragma once
// One step of the autopilot's plan, and the scene it is played in.
#include <string>

struct PilotTask {
  enum class Kind {
    OpenSettings,      // main menu: the settings panel
    SwitchVrMode,      // settings: the VR mode switch, until its label changes
    CloseSettings,     // settings: back to the main panel
    Play,              // main menu: on to the mode selection
    ChooseQuarrymark,  // mode selection
    ChooseFaunaria,    // mode selection
    BackToMenu,        // mode selection: back to the main menu
    WinHuntLevel,      // the hunt: `level` (0-based) chosen, every predator shot, `button` on the end panel
    LoseHuntLevel,     // the hunt: `level` chosen, the sky watched until the pack wins, then `button`
    RoamToFarmAndBack, // Faunaria: to the farm, looking at animals on the way, back, the back key
    ExitGame,          // main menu: exit, and "later" if the rating prompt asks
  };
  Kind kind = Kind::Play;
  int level = 0;
  std::string button;  // the end panel's button after a hunt

  // The scene the task is played in.
  const char* Scene() const;
  // How it reads in the log and on the label.
  std::string Describe() const;
  // Game seconds after which a task that has not finished is reported as slow.
  double Budget() const;
};
