// The scene target's scale: follows the frame time within its bounds, holds at the budget,
// ignores hitches and impossible times; drawn, the scene is upscaled with filtering while the
// overlay stays sharp.
#include <gtest/gtest.h>

#include <algorithm>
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

// A frame's time in budgets, as a software rasterizer draws it: work the scale does not change,
// pixels that go with its square, the upscale pass any scale under full size adds, and a frame
// rate cap.
struct Load {
  double fixed = 0, pixels = 0, upscale = 0.1, cap = 0;
  double At(float scale) const {
    const double t = fixed + pixels * scale * scale + (scale < 1 ? upscale : 0);
    return std::max(t, cap) * kBudget;
  }
};

// Plays `frames` frames of `load`; returns how many of them were drawn scaled.
int Play(SceneTarget& t, const Load& load, int frames) {
  int scaled = 0;
  for (int i = 0; i < frames; ++i) {
    t.AddFrameTime(load.At(t.scale()));
    scaled += t.scale() < 1 ? 1 : 0;
  }
  return scaled;
}

TEST(SceneTarget, OffItIsTheOutputsSizeWhateverTheFrameTimes) {
  SceneTarget t;
  Feed(t, 0.1, 100);
  EXPECT_EQ(t.scale(), 1.0f);
  EXPECT_EQ(t.SizeFor(1280, 720), glm::ivec2(1280, 720));
}

TEST(SceneTarget, ShrinksWhileFramesAreLateToItsFloorAndGrowsBackWithRoom) {
  SceneTarget t = Dynamic();
  const Load heavy{.pixels = 2};
  Play(t, heavy, SceneTarget::kJudgeFrames + 30);
  const float early = t.scale();
  EXPECT_LT(early, 1.0f);
  Play(t, heavy, 300);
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
  Play(t, {.pixels = 2}, 300);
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
  const Load capped{.pixels = 1.5, .cap = 1};
  Play(t, capped, 40);
  ASSERT_LT(t.scale(), 0.95f);
  // Let the smoothing settle on the budget first.
  Play(t, capped, 60);
  const float settled = t.scale();
  Play(t, capped, 600);
  EXPECT_EQ(t.scale(), settled);
  EXPECT_LT(settled, 1.0f);
}

// Frames late at full size whose upscale costs more than the fewer pixels save: it goes back
// to full size and tries again ever more rarely, instead of drawing worse and slower. Where it
// does pay, the same lateness keeps it scaled.
TEST(SceneTarget, AScaleThatMakesFramesNoFasterIsLeftAndTriedAgainEverMoreRarely) {
  SceneTarget t = Dynamic();
  const Load upscaleTooDear{.fixed = 0.45, .pixels = 0.6, .upscale = 0.35};
  ASSERT_GT(upscaleTooDear.At(1), 1.03 * kBudget);
  ASSERT_GT(upscaleTooDear.At(0.7f), upscaleTooDear.At(1));
  const int early = Play(t, upscaleTooDear, 1000);
  const int late = Play(t, upscaleTooDear, 4000);
  EXPECT_GT(early, 0);  // it did try
  EXPECT_LT(early, 1000 / 5);
  EXPECT_LT(late, 4000 / 40);  // the waits grew

  SceneTarget paying = Dynamic();
  EXPECT_GT(Play(paying, {.fixed = 0.45, .pixels = 0.6, .upscale = 0.02}, 1000), 1000 - 5 * SceneTarget::kJudgeFrames);
}

// Scaled in a heavy stretch, then the load lightens to where the scaled frames hold within the
// budget but full size would be cheaper still: it finds its way back to full size.
TEST(SceneTarget, WhenTheLoadLightensFullSizeIsTriedAgainAndKeptIfNoDearer) {
  SceneTarget t = Dynamic();
  const Load heavy{.fixed = 0.45, .pixels = 1.2, .upscale = 0.35};
  Play(t, heavy, 300);
  ASSERT_EQ(t.scale(), 0.7f);  // it paid: 1.39 budgets against 1.65
  const Load lighter{.fixed = 0.3, .pixels = 0.55, .upscale = 0.35};
  ASSERT_LT(lighter.At(1), lighter.At(0.7f));
  ASSERT_GT(lighter.At(0.7f), 0.9 * kBudget);  // too much for it to grow back step by step
  Play(t, lighter, SceneTarget::kFirstWaitFrames + 2 * SceneTarget::kJudgeFrames);
  EXPECT_EQ(t.scale(), 1.0f);
  EXPECT_EQ(Play(t, lighter, 1000), 0);

  // Under a frame rate cap, where full size stays dearer, each look at it goes back to the
  // scale it had, and the looks grow rarer.
  SceneTarget held = Dynamic();
  const Load capped{.fixed = 0.2, .pixels = 1.0, .upscale = 0.05, .cap = 1};
  Play(held, capped, 300);
  const float settled = held.scale();
  ASSERT_LT(settled, 0.95f);
  const int scaled = Play(held, capped, 3000);
  EXPECT_LT(scaled, 3000);  // it looked
  EXPECT_GT(scaled, 3000 - 5 * SceneTarget::kJudgeFrames);
  EXPECT_NEAR(held.scale(), settled, 0.02f);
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
  Play(t, {.pixels = 20}, 500);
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
