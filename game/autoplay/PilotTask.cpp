/*
 * Fixed tables keyed by the task's kind: where it is played, how it reads and how long it may
 * take. A new kind needs a case in Scene and Describe, or it falls through to the main menu and an
 * empty description; Budget gives it the short default.
 */
#include "game/autoplay/PilotTask.h"

#include "game/flow/SceneFlow.h"

const char* PilotTask::Scene() const {
  switch (kind) {
    case Kind::OpenSettings:
    case Kind::SwitchVrMode:
    case Kind::CloseSettings:
    case Kind::Play:
    case Kind::ExitGame: return SceneFlow::kMainMenu;
    case Kind::ChooseQuarrymark:
    case Kind::ChooseFaunaria:
    case Kind::BackToMenu: return SceneFlow::kVRWarning;
    case Kind::WinHuntLevel:
    case Kind::LoseHuntLevel: return SceneFlow::kPlayQuarrymark;
    case Kind::RoamToFarmAndBack: return SceneFlow::kPlayFaunaria;
  }
  // Reached only by a kind without a case above.
  return SceneFlow::kMainMenu;
}

std::string PilotTask::Describe() const {
  // Levels count from 0 inside and from 1 in text, so level 2 reads "winning level 3".
  const std::string n = std::to_string(level + 1);
  switch (kind) {
    case Kind::OpenSettings: return "opening the settings";
    case Kind::SwitchVrMode: return "switching VR mode";
    case Kind::CloseSettings: return "closing the settings";
    case Kind::Play: return "pressing play";
    case Kind::ChooseQuarrymark: return "choosing Quarrymark";
    case Kind::ChooseFaunaria: return "choosing Faunaria";
    case Kind::BackToMenu: return "going back to the menu";
    case Kind::WinHuntLevel: return "winning level " + n;
    case Kind::LoseHuntLevel: return "losing level " + n + " on purpose";
    case Kind::RoamToFarmAndBack: return "walking to the farm and back";
    case Kind::ExitGame: return "leaving the game";
  }
  return "";
}

// In seconds: a hunt to be won gets 15 minutes, a lost one or the walk 5, and a menu step half a
// minute.
double PilotTask::Budget() const {
  switch (kind) {
    case Kind::WinHuntLevel: return 900;
    case Kind::LoseHuntLevel: return 300;
    case Kind::RoamToFarmAndBack: return 300;
    default: return 30;
  }
}
