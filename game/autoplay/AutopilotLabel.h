#pragma once
// The small label low in the middle of the screen that tells whoever watches that the autopilot plays, and
// what it is doing. Kept across scenes.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}
class Autopilot;

class AutopilotLabel : public engine::Behaviour {
 public:
  // `pilot` outlives the label (the input service owns it); null for a replay of its run.
  static AutopilotLabel* Create(const Autopilot* pilot);

  const Autopilot* pilot = nullptr;
  engine::Handle<engine::Text> label;

  void Update() override;
};
