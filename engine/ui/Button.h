#pragma once
// Calls `onClick` when pressed: by a pointer (mouse or finger) pressed and released over its
// rectangle on a screen canvas, by the submit key or gamepad button while selected, by a gaze
// resting on it on a world canvas, or by code through Click(). Its look follows its state:
// the target graphic's colour is multiplied by the tint of the state.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {

class Graphic;

enum class ButtonState { Normal, Highlighted, Pressed, Disabled };

struct ButtonColors {
  vec4 normal{1};
  vec4 highlighted{1.25f, 1.25f, 1.25f, 1};
  vec4 pressed{0.7f, 0.7f, 0.7f, 1};
  vec4 disabled{0.55f, 0.55f, 0.55f, 0.8f};
};

class Button : public Behaviour {
 public:
  std::function<void()> onClick;
  bool interactable = true;
  // Tinted by state; empty: the graphic on the button's own object.
  Handle<Graphic> targetGraphic;
  ButtonColors colors;

  // Runs `onClick` if the button is active, enabled and interactable.
  void Click();

  // Set by the interface service (pointer over it, selected, held down); read for drawing.
  bool hovered = false;
  bool pressed = false;
  ButtonState state() const;
  vec4 tint() const;
};

}  // namespace engine
