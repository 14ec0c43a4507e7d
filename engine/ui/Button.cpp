#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
  if (interactable && isActiveAndEnabled() && onClick) onClick();
}

}  // namespace engine
