/*
 * Stores the clamped value and, if a fill is set, moves its right anchor along.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetValue(float value) {
  if (std::isnan(value)) return;
  value_ = std::clamp(value, 0.0f, 1.0f);
  if (RectTransform* fill = fillRect.Get()) fill->anchorMax.x = value_;
}

}  // namespace engine
