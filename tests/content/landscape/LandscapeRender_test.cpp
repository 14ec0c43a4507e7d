// The landscape drawn offscreen: plants sway with the wind and only with it.
#include <gtest/gtest.h>

#include "content/ContentLibrary.h"
#include "content/gallery/OffscreenStage.h"
#include "content/landscape/Landscape.h"
#include "content/landscape/TerrainGenerator.h"
#include "engine/render/Shader.h"

namespace content {
namespace {

int ChangedPixels(const engine::Texture& a, const engine::Texture& b, int rowFrom, int rowTo) {
  int changed = 0;
  for (int y = rowFrom; y < rowTo; ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (glm::distance(a.GetPixel(x, y), b.GetPixel(x, y)) > 0.05f) ++changed;
    }
  }
  return changed;
}

TEST(LandscapeRender, TreesSwayInTheWindAndStandStillWithoutIt) {
  OffscreenStage stage(200, 150);
  ASSERT_TRUE(stage.ok());
  BuildLandscape(stage.engine().activeScene());
  const auto& assets = ContentLibrary::Get().landscape();
  // A tree seen from the side: its crown fills the upper half of the view.
  const Placement* tree = nullptr;
  for (const Placement& p : assets.placements) {
    if (p.kind == PlantKind::Oak && std::abs(p.position.x) < 90 && std::abs(p.position.z) < 90) {
      tree = &p;
      break;
    }
  }
  ASSERT_NE(tree, nullptr);
  const vec3 eye = tree->position + vec3(0, 4, -9);
  stage.camera()->transform()->SetPosition(eye);
  stage.camera()->transform()->LookAt(tree->position + vec3(0, 3, 0));
  engine::Shader::SetGlobalColor("_Wind", vec4(1.5f, 0, 0, 2));
  engine::Shader::SetGlobalColor("_GrassWind", vec4(0));
  engine::Texture first, second;
  ASSERT_TRUE(stage.Frame(&first, 0.1));
  ASSERT_TRUE(stage.Frame(&second, 0.8));  // a quarter of a sway later
  EXPECT_GT(ChangedPixels(first, second, 75, 150), 150) << "the crown should move";

  // Without wind nothing moves at all.
  engine::Shader::SetGlobalColor("_Wind", vec4(0));
  ASSERT_TRUE(stage.Frame(&first, 0.1));
  ASSERT_TRUE(stage.Frame(&second, 0.8));
  EXPECT_EQ(ChangedPixels(first, second, 0, 150), 0);
}

}  // namespace
}  // namespace content
