#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(const vec2& screen) const {
  if (screen.x <= 0 || screen.y <= 0 || !(referenceResolution.x > 0) || !(referenceResolution.y > 0)) return 1;
  const vec2 ratio = screen / referenceResolution;
  if (screenMatchMode == ScreenMatchMode::Expand) return std::min(ratio.x, ratio.y);
  // Blended in log space, so halfway between a 2x and a 0.5x screen is 1x.
  const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(std::log2(ratio.x) * (1 - t) + std::log2(ratio.y) * t);
}

}  // namespace engine
