#pragma once
// Calls `onClick` when pressed: by a pointer (mouse or finger) released over its rectangle
// on a screen canvas, or by code through Click().
#include <functional>

#include "engine/core/Behaviour.h"

namespace engine {

class Button : public Behaviour {
 public:
  std::function<void()> onClick;
  bool interactable = true;

  // Runs `onClick` if the button is active, enabled and interactable.
  void Click();
};

}  // namespace engine
