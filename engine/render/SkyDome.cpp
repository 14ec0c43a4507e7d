#include "engine/render/SkyDome.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<float> SkyDome::RingHeights() {
  // Below the horizon the ground colour is reached at a sixth of the way down; above it the
  // zenith blend goes as height^0.6, so rings even in that blend keep every band's error under
  // about one colour level.
  std::vector<float> heights = {-1.0f, -0.64f, -1.0f / 6, -0.1f, -0.05f, -0.017f};
  // The blend is steepest at the horizon: the first step is split finer.
  constexpr float kUpRings = 20;
  for (const float k : {0.0f, 0.125f, 0.25f, 0.5f}) heights.push_back(std::pow(k / kUpRings, 1 / 0.6f));
  for (int k = 1; k <= 20; ++k) heights.push_back(std::pow(static_cast<float>(k) / kUpRings, 1 / 0.6f));
  // Towards the zenith those rings lie far apart in angle, and the chord between them sags.
  for (const float degrees : {72.0f, 78.0f, 84.0f}) heights.push_back(std::sin(degrees * math::kDeg2Rad));
  std::sort(heights.begin(), heights.end());
  return heights;
}

SkyDome SkyDome::Build(int segments) {
  SkyDome dome;
  const int around = std::max(segments, 3);
  const std::vector<float> heights = RingHeights();
  const int rings = static_cast<int>(heights.size());
  for (const float y : heights) {
    const float r = std::sqrt(std::max(0.0f, 1 - y * y));
    for (int i = 0; i < around; ++i) {
      const float a = 2 * math::kPi * static_cast<float>(i) / static_cast<float>(around);
      dome.directions.emplace_back(r * std::cos(a), y, r * std::sin(a));
    }
  }
  for (int j = 0; j + 1 < rings; ++j) {
    for (int i = 0; i < around; ++i) {
      const auto a = static_cast<uint32_t>(j * around + i);
      const auto b = static_cast<uint32_t>(j * around + (i + 1) % around);
      const auto c = a + static_cast<uint32_t>(around), d = b + static_cast<uint32_t>(around);
      dome.triangles.insert(dome.triangles.end(), {a, c, b, b, c, d});
    }
  }
  return dome;
}

}  // namespace engine
