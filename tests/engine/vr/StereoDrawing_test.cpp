// The eyes drawn through GL and composed through the lens meshes: a smaller eye target lowers
// the eyes' resolution only; the picture keeps its place and size on the screen.
#include <gtest/gtest.h>

#include "engine/vr/VrLoader.h"
#include "engine/vr/VrSystem.h"
#include "tests/engine/render/OffscreenScene.h"

namespace engine {
namespace {

int RedPixels(const Texture& frame) {
  int n = 0;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) n += frame.GetPixel(x, y).r > 0.5f ? 1 : 0;
  }
  return n;
}

TEST(StereoDrawing, ScaledEyeTargetsFillTheSameLensAreas) {
  testing::OffscreenScene s(true, 320, 180);
  ASSERT_TRUE(s.window->hasContext());
  VrSystem* vr = s.engine.AddSystem<VrSystem>(nullptr);
  vr->SetEyeResolutionScale(1);
  vr->InitializeLoader();
  s.engine.StepFrames(VrLoader::kInitialiseFrames, 0.02);
  vr->StartSubsystems();
  s.AddQuad({0, 0, 1}, "Unlit", {1, 0, 0, 1}, 0.6f);  // a red square ahead of both eyes
  const Texture full = s.Frame();
  const int fullRed = RedPixels(full);
  ASSERT_GT(fullRed, 320 * 180 / 50);

  SceneTarget& target = s.render->sceneTarget();
  target.dynamic = true;
  target.minScale = target.maxScale = 0.5f;
  const Texture half = s.Frame();
  EXPECT_NEAR(RedPixels(half), fullRed, fullRed * 0.05) << "the same area, at a lower resolution";
  // Each eye's half still shows the square around the same place.
  for (const int x : {80, 240}) {
    EXPECT_GT(full.GetPixel(x, 90).r, 0.5f) << x;
    EXPECT_GT(half.GetPixel(x, 90).r, 0.5f) << x;
  }
}

}  // namespace
}  // namespace engine
