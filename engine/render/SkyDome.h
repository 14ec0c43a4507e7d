#pragma once
// The sky as a dome of directions around the viewer, drawn at the far plane: its colour
// depends only on how far above or below the horizon a direction points, so worked out per
// vertex and interpolated it leaves a pixel nothing to compute. Rings are closest where the
// gradient bends (just above the horizon, and where the ground colour is reached).
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct SkyDome {
  std::vector<vec3> directions;  // unit vectors
  std::vector<uint32_t> triangles;

  static SkyDome Build(int segments = 48);
  // Sines of the rings' elevations, from straight down to straight up.
  static std::vector<float> RingHeights();
};

}  // namespace engine
