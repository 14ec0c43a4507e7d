#pragma once
// The autopilot's hands: what it does in a frame, turned into the input events a person's
// devices would give. The head turns by a drag of the virtual gyroscope (the right mouse
// button held, as on a desktop), screen buttons are tapped with a finger, world buttons are
// looked at until the gaze dwell presses them, keys go down and up over two frames, and the
// touch stick is held with the primary mouse button, the desktop's finger for it.
#include <optional>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class PilotHands {
 public:
  // How fast the head turns, and how near the aim counts as on target.
  static constexpr float kTurnDegreesPerSecond = 360;
  static constexpr float kSettleDegrees = 5;
  // The stick's full deflection in pixels (as the touch stick reads it).
  static constexpr float kStickReach = 75;

  // Turns the view towards `point` this frame; true once it looks within `degrees` of it.
  bool Look(const engine::vec3& point, float degrees = 2);
  // Presses `button`: a tap where it was drawn on a screen canvas, else the gaze on it.
  // False while it is not drawn anywhere yet.
  bool Press(const engine::Button& button);
  // Whether `button` was drawn on a screen canvas (tapped), not a world one (gazed at).
  static bool OnScreen(const engine::Button& button);
  // Down this frame, up the next.
  void Tap(engine::KeyCode key);
  // Holds the touch stick pushed by `deflection` (-1..1 each way, up is forward); nothing
  // releases it.
  void Stick(std::optional<engine::vec2> deflection);
  // Lets go of everything (a new scene starts with nothing held).
  void ReleaseAll();

  // The events of this frame, with what was asked of the hands since the last call.
  void Flush(std::vector<engine::InputEvent>& events);

 private:
  engine::vec2 StickAnchor() const;

  std::vector<engine::InputEvent> pending_;
  std::vector<engine::InputEvent> nextFrame_;
  engine::vec2 drag_{0};
  bool turning_ = false;
  bool turnHeld_ = false;
  std::optional<engine::vec2> stick_;
  bool stickHeld_ = false;
  bool stickPlaced_ = false;
  engine::vec2 mouse_{-1};
  int nextFinger_ = 1;
};
