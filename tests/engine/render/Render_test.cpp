#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "tests/engine/render/OffscreenScene.h"

namespace engine {
namespace {

using testing::Near;
using testing::OffscreenScene;

TEST(Render, UnlitQuadAppearsAtTheCentreInItsColour) {
  OffscreenScene s;
  ASSERT_TRUE(s.window->hasContext());
  s.AddQuad({0, 0, 5}, "Unlit", {1, 0, 0, 1});
  Texture frame = s.Frame();
  ASSERT_EQ(frame.width(), 160);
  EXPECT_TRUE(Near(frame.GetPixel(80, 60), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(frame.GetPixel(2, 2), {0, 0, 0, 1}));
}

}  // namespace
}  // namespace engine
