// The scene target's scale: follows the frame time within its bounds, holds at the budget,
// ignores hitches and impossible times; drawn, the scene is upscaled with filtering while the
// overlay stays sharp.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/render/SceneTarget.h"
#include "tests/engine/render/OffscreenScene.h"

namespace engine {
namespace {

constexpr double kBudget = 1.0 / 60;

SceneTarget Dynamic() {
  SceneTarget t;
  t.dynamic = true;
  t.budgetSeconds = kBudget;
  return t;
}

void Feed(SceneTarget& t, double seconds, int frames) {
  for (int i = 0; i < frames; ++i) t.AddFrameTime(seconds);
}

TEST(SceneTarget, OffItIsTheOutputsSizeWhateverTheFrameTimes) {
  SceneTarget t;
  Feed(t, 0.1, 100);
  EXPECT_EQ(t.scale(), 1.0f);
  EXPECT_EQ(t.SizeFor(1280, 720), glm::ivec2(1280, 720));
}

TEST(SceneTarget, ShrinksWhileFramesAreLateToItsFloorAndGrowsBackWithRoom) {
  SceneTarget t = Dynamic();
  Feed(t, 2 * kBudget, 30);
  const float early = t.scale();
  EXPECT_LT(early, 1.0f);
  Feed(t, 2 * kBudget, 300);
  EXPECT_EQ(t.scale(), 0.7f);  // never below the floor
  EXPECT_EQ(t.SizeFor(1280, 720), glm::ivec2(896, 504));
  Feed(t, 0.5 * kBudget, 30);
  EXPECT_GT(t.scale(), 0.7f);
  Feed(t, 0.5 * kBudget, 300);
  EXPECT_EQ(t.scale(), 1.0f);  // nor above the ceiling
}

// A size that is already a share of the screen's density (an eye image) is not taken below
// the floor's share of that density.
TEST(SceneTarget, TheFloorHoldsForTheScreensDensity) {
  SceneTarget t = Dynamic();
  Feed(t, 2 * kBudget, 300);
  ASSERT_EQ(t.scale(), 0.7f);
  const struct {
    float density;
    int side;
  } cases[] = {{1, 700}, {0.7f, 1000}, {0.8f, 875}, {0.5f, 1000}, {2, 700}, {0, 700}, {-1, 700}};
  for (const auto& c : cases) EXPECT_EQ(t.SizeFor(1000, 1000, c.density), glm::ivec2(c.side)) << c.density;
  t.dynamic = false;
  EXPECT_EQ(t.SizeFor(1000, 1000, 0.8f), glm::ivec2(1000));
}

TEST(SceneTarget, HoldsWhenFramesTakeTheBudgetAsUnderAFrameRateCap) {
  SceneTarget t = Dynamic();
  Feed(t, 1.5 * kBudget, 40);
  const float reached = t.scale();
  ASSERT_LT(reached, 0.95f);
  // Let the smoothing settle on the budget first.
  Feed(t, kBudget, 60);
  const float settled = t.scale();
  Feed(t, kBudget, 600);
  EXPECT_EQ(t.scale(), settled);
  EXPECT_LT(settled, 1.0f);
}

TEST(SceneTarget, HitchesAndImpossibleTimesLeaveTheScaleAloneAndBadClocksAreLoggedOnce) {
  SceneTarget t = Dynamic();
  Feed(t, 0.5 * kBudget, 10);
  LogCapture log;
  Log::ResetOnce();
  t.AddFrameTime(3.0);  // a scene load
  t.AddFrameTime(0);
  EXPECT_EQ(t.scale(), 1.0f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  t.AddFrameTime(std::numeric_limits<double>::quiet_NaN());
  t.AddFrameTime(-0.01);
  t.AddFrameTime(std::numeric_limits<double>::infinity());
  EXPECT_EQ(t.scale(), 1.0f);
  EXPECT_EQ(log.Count(LogLevel::Warning, "dynamic resolution"), 1);
}

TEST(SceneTarget, BoundsOutsideTheirLimitsAreClampedAndSizesNeverReachZero) {
  SceneTarget t = Dynamic();
  t.minScale = 0.01f;
  t.maxScale = 5;
  Feed(t, 10 * kBudget, 500);
  EXPECT_EQ(t.scale(), 0.25f);
  EXPECT_EQ(t.SizeFor(2, 1), glm::ivec2(1, 1));
  t.Reset();
  EXPECT_EQ(t.scale(), 1.0f);
}

// An overlay item: a quad in output pixels covering x from `left` to the right edge.
class OverlayQuad final : public RenderContributor {
 public:
  explicit OverlayQuad(float left) : mesh_(std::make_shared<Mesh>("Overlay")), material_(std::make_shared<Material>("UI")) {
    mesh_->vertices = {{left, 0, 0}, {left, 120, 0}, {160, 120, 0}, {160, 0, 0}};
    mesh_->colors.assign(4, vec4(0, 0, 1, 1));
    mesh_->triangles = {0, 1, 2, 0, 2, 3};
    mesh_->RecalculateBounds();
  }
  void CollectOverlay(std::vector<DrawItem>& items) override { items.push_back({mesh_.get(), material_.get(), mat4(1), 0, 0}); }

 private:
  MeshPtr mesh_;
  MaterialPtr material_;
};

// Pixels of a row whose red lies between the quad's and the background's: a blurred edge.
int InBetween(const Texture& frame, int row) {
  int n = 0;
  for (int x = 0; x < frame.width(); ++x) {
    const float r = frame.GetPixel(x, row).r;
    n += r > 0.1f && r < 0.9f ? 1 : 0;
  }
  return n;
}

TEST(SceneTarget, AScaledSceneIsUpscaledWithFilteringUnderASharpOverlay) {
  testing::OffscreenScene s;
  ASSERT_TRUE(s.window->hasContext());
  // The scene: red left of the centre, black right of it; the overlay: blue from x = 120.
  s.AddQuad({-5, 0, 5}, "Unlit", {1, 0, 0, 1}, 10);
  OverlayQuad overlay(120);
  s.render->AddContributor(&overlay);
  const Texture full = s.Frame();
  EXPECT_EQ(InBetween(full, 60), 0);

  s.render->sceneTarget().dynamic = true;
  s.render->sceneTarget().minScale = s.render->sceneTarget().maxScale = 0.5f;
  const Texture half = s.Frame();
  s.render->RemoveContributor(&overlay);
  ASSERT_EQ(half.width(), 160);
  ASSERT_EQ(half.height(), 120);
  EXPECT_GT(InBetween(half, 60), 0);  // the scene's edge, filtered
  EXPECT_TRUE(testing::Near(half.GetPixel(40, 60), {1, 0, 0, 1}));
  EXPECT_TRUE(testing::Near(half.GetPixel(100, 60), {0, 0, 0, 1}));
  // The overlay's edge is as sharp as at full size: one pixel from none to all blue.
  EXPECT_LT(half.GetPixel(119, 60).b, 0.05f);
  EXPECT_GT(half.GetPixel(120, 60).b, 0.95f);
}

}  // namespace
}  // namespace engine
