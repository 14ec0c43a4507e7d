// The dome's rings are dense enough that colours interpolated between them match the sky's
// gradient within a colour level at every height.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SkyDome.h"

namespace engine {
namespace {

// The sky's blend at a height (sine of the elevation): 0 at the horizon, 1 at the zenith,
// -1 at the ground colour, as the sky shader has it.
float Blend(float up) { return up >= 0 ? std::pow(up, 0.6f) : -std::min(-up * 6, 1.0f); }

TEST(SkyDome, RingsFollowTheGradientWithinAColourLevel) {
  const SkyDome dome = SkyDome::Build(48);
  ASSERT_EQ(dome.triangles.size() % 3, 0u);
  for (const vec3& d : dome.directions) ASSERT_NEAR(glm::length(d), 1.0f, 1e-5f);
  const std::vector<float> rings = SkyDome::RingHeights();
  ASSERT_EQ(rings.front(), -1.0f);
  ASSERT_EQ(rings.back(), 1.0f);
  for (size_t i = 0; i + 1 < rings.size(); ++i) {
    // Between two rings a pixel gets the blend interpolated along the chord from one ring's
    // direction to the next's.
    const vec2 a(std::sqrt(1 - rings[i] * rings[i]), rings[i]), b(std::sqrt(1 - rings[i + 1] * rings[i + 1]), rings[i + 1]);
    for (float t = 0.05f; t < 1; t += 0.05f) {
      const vec2 p = glm::mix(a, b, t);
      const float exact = Blend(p.y / glm::length(p));
      const float drawn = glm::mix(Blend(rings[i]), Blend(rings[i + 1]), t);
      EXPECT_NEAR(drawn, exact, 1.5f / 255) << "between heights " << rings[i] << " and " << rings[i + 1];
    }
  }
}

}  // namespace
}  // namespace engine
