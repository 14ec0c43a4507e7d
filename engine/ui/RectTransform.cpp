#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectTransform::Compute(const Rect& parent) const {
  const vec2 span = parent.size();
  const vec2 lo = parent.min + anchorMin * span;
  const vec2 hi = parent.min + anchorMax * span;
  const vec2 size = (hi - lo) + sizeDelta;
  const vec2 pivotPoint = lo + (hi - lo) * pivot + anchoredPosition;
  const vec2 min = pivotPoint - size * pivot;
  return {min, min + size};
}

}  // namespace engine
