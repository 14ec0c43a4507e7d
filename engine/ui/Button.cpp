/*
 * Guards clicks and picks the tint, which is worked out from the current flags at every call.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
  if (interactable && isActiveAndEnabled() && onClick) onClick();
}

// The first match wins: a button both hovered and held is Pressed, and one that is not
// interactable is Disabled whatever else is set.
ButtonState Button::state() const {
  if (!interactable) return ButtonState::Disabled;
  if (pressed) return ButtonState::Pressed;
  if (hovered) return ButtonState::Highlighted;
  return ButtonState::Normal;
}

vec4 Button::tint() const {
  switch (state()) {
    case ButtonState::Highlighted: return colors.highlighted;
    case ButtonState::Pressed: return colors.pressed;
    case ButtonState::Disabled: return colors.disabled;
    case ButtonState::Normal: break;
  }
  return colors.normal;
}

}  // namespace engine
