#pragma once
// One finger on the screen. Positions are in pixels from the lower-left corner.
#include "engine/math/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int fingerId = -1;  // small and stable while the finger stays down
  vec2 position{};
  vec2 deltaPosition{};  // since the last frame
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
