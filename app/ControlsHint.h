#pragma once
// A card over every screen that says how to play on a desktop: shown for a few seconds on
// the first start of the app and whenever F1 is pressed (F1 again hides it). Lives for the
// whole run.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/store/SettingsStore.h"

namespace app {

class ControlsHint : public engine::Behaviour {
 public:
  static constexpr const char* kShownKey = "app.controlsHint.shown";
  static constexpr float kFirstStartSeconds = 8;
  static constexpr const char* kText =
      "CONTROLS\n"
      "Look around: drag with the right mouse button, or M for mouse look\n"
      "Fire and press: left mouse button or F (gamepad A)\n"
      "Walk: W A S D or the arrow keys (gamepad left stick)\n"
      "Back: Esc    Full screen: F11 or Alt+Enter    Frame times: F3    This card: F1";

  // Makes the card (in the scene that survives scene changes). When `store` says it was never
  // shown, it shows when the main menu first opens (not over the splash or the consent form),
  // and the store notes that it has been.
  static ControlsHint* Create(engine::SettingsStore& store);

  void Show(float seconds);
  void Toggle();
  bool shown() const;

  void Update() override;

  engine::Handle<engine::GameObject> card;

 private:
  double hideAt_ = 0;
  bool firstStartPending_ = false;
};

}  // namespace app
