/*
 * Plays one menu task a frame at a time by looking at the screen first and pressing only while the
 * wanted state has not appeared. The settings and VR mode steps finish here with true; the others
 * keep returning false, since a scene change ends them. Begin must run before each task, because
 * it resets the press timer and the remembered label that Play relies on.
 */
#include "game/autoplay/MenuPilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/autoplay/PilotSight.h"

using Kind = PilotTask::Kind;

void MenuPilot::Begin(const PilotTask& /*task*/) {
  // The first press waits a moment too: the screen has just come up.
  nextPress_ = engine::Time::unscaledTime() + kPause;
  // Empty means that no label has been read yet for this task.
  labelBefore_.clear();
  exitPressed_ = false;
}

bool MenuPilot::Press(const char* name, PilotHands& hands) {
  engine::Button* button = PilotSight::FindButton(name);
  if (!button) return false;
  // A gaze stays on its button until the dwell presses it.
  if (!PilotHands::OnScreen(*button)) return hands.Press(*button);
  // Taps are spaced: one at 10.0 s holds back the next until 10.8 s, and the frames between still
  // return true because the button is up.
  const double now = engine::Time::unscaledTime();
  if (now < nextPress_) return true;
  // A press that fails starts no pause, so the next frame tries again.
  if (hands.Press(*button)) nextPress_ = now + kPause;
  return true;
}

bool MenuPilot::Play(const PilotTask& task, PilotHands& hands) {
  const engine::GameObject* settings = PilotSight::FindShown("PnlSettings");
  switch (task.kind) {
    case Kind::OpenSettings:
      if (settings) return true;
      Press("BtnSettings", hands);
      return false;
    case Kind::SwitchVrMode: {
      const engine::GameObject* vr = PilotSight::FindShown("BtnVrMode");
      if (!vr) return false;
      const std::string label = PilotSight::TextOf(*vr);
      // The first text read becomes the baseline, and any later difference counts as the switch
      // having worked.
      if (labelBefore_.empty()) labelBefore_ = label;
      if (label != labelBefore_) {
        engine::Log::Info("Autopilot: VR mode is " + label + " now.");
        return true;
      }
      Press("BtnVrMode", hands);
      return false;
    }
    case Kind::CloseSettings:
      if (!settings) return true;
      Press("BtnBack", hands);
      return false;
    case Kind::Play: Press("BtnPlay", hands); return false;
    case Kind::ChooseQuarrymark: Press("BtnQuarrymark", hands); return false;
    case Kind::ChooseFaunaria: Press("BtnFaunaria", hands); return false;
    case Kind::BackToMenu: Press("BtnBack", hands); return false;
    case Kind::ExitGame:
      // From the third start on the game asks for a rating first; "later" lets it go.
      if (PilotSight::FindShown("MessageRate")) {
        // The prompt stays up over several frames, so the flag keeps the log to one line per task.
        if (!exitPressed_) engine::Log::Info("Autopilot: the rating prompt asks; answering later.");
        exitPressed_ = true;
        Press("BtnRateLater", hands);
        return false;
      }
      Press("BtnExit", hands);
      return false;
    default: return false;
  }
}
