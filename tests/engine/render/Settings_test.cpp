#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"

#include "engine/core/Screen.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/OffscreenScene.h"

namespace engine {
namespace {

using testing::Near;
using testing::OffscreenScene;

// Quality and scene settings are global: each test puts them back.
class SettingsTest : public ::testing::Test {
 protected:
  ~SettingsTest() override {
    QualitySettings::pixelLightCount = 4;
    QualitySettings::antiAliasing = 0;
    RenderSettings::fog = false;
  }
};

TEST_F(SettingsTest, PixelLightCountLimitsThePointLightsThatShine) {
  OffscreenScene s;
  ASSERT_TRUE(s.window->hasContext());
  s.AddQuad({0, 0, 5}, "Lit", {1, 1, 1, 1}, 6);
  GameObject* lamp = GameObject::Create("Lamp");
  lamp->transform()->SetPosition({0, 0, 4});
  lamp->AddComponent<Light>([](Light& l) {
    l.type = LightType::Point;
    l.color = {1, 0, 0, 1};
    l.range = 3;
    l.intensity = 3;
  });
  QualitySettings::pixelLightCount = 0;
  const float without = s.Frame().GetPixel(80, 60).r;
  QualitySettings::pixelLightCount = 1;
  const float with = s.Frame().GetPixel(80, 60).r;
  EXPECT_GT(with, without + 0.3f);
  lamp->GetComponent<Light>()->SetEnabled(false);
  EXPECT_NEAR(s.Frame().GetPixel(80, 60).r, without, 0.02f);
}

// Only what a point light's range reaches is drawn with it: a wide surface whose centre is
// out of range is still lit at its near edge, and a surface beyond the range is drawn exactly
// as without the light, textured or not.
TEST_F(SettingsTest, APointLightLightsWhatItsRangeReachesAndNothingElse) {
  OffscreenScene s;
  ASSERT_TRUE(s.window->hasContext());
  MeshRenderer* textured = s.AddQuad({-3, 0, 10}, "Lit", {1, 1, 1, 1}, 4);
  textured->sharedMaterial()->mainTexture = std::make_shared<Texture>(2, 2, vec4(1, 1, 1, 1));
  s.AddQuad({3, 0, 10}, "Lit", {1, 1, 1, 1}, 4);
  auto edges = [&s] {
    const Texture frame = s.Frame();
    return std::pair{frame.GetPixel(68, 60), frame.GetPixel(91, 60)};  // the quads' inner edges
  };
  const auto [leftBefore, rightBefore] = edges();
  GameObject* lamp = GameObject::Create("Lamp");
  lamp->transform()->SetPosition({-1.2f, 0, 9});  // 2 m from the left quad's centre, 1 m from its edge
  lamp->AddComponent<Light>([](Light& l) {
    l.type = LightType::Point;
    l.color = {1, 1, 1, 1};
    l.range = 1.5f;
    l.intensity = 3;
  });
  const auto [leftLit, rightLit] = edges();
  // One edge is lit (which one depends on the camera's handedness), the other not touched.
  const bool leftIsNear = leftLit.r > leftBefore.r + 0.1f;
  const vec4& far = leftIsNear ? rightLit : leftLit;
  EXPECT_TRUE(leftIsNear || rightLit.r > rightBefore.r + 0.1f);
  EXPECT_EQ(far, leftIsNear ? rightBefore : leftBefore);
}

TEST_F(SettingsTest, AntiAliasingSmoothsEdgesWithoutChangingFlatAreas) {
  OffscreenScene s;
  ASSERT_TRUE(s.window->hasContext());
  MeshRenderer* quad = s.AddQuad({0, 0, 5}, "Unlit", {1, 1, 1, 1}, 3);
  quad->transform()->SetEulerAngles({0, 0, 30});  // slanted edges
  auto greys = [](const Texture& frame) {
    int n = 0;
    for (int y = 0; y < frame.height(); ++y) {
      for (int x = 0; x < frame.width(); ++x) {
        const float r = frame.GetPixel(x, y).r;
        n += r > 0.1f && r < 0.9f;
      }
    }
    return n;
  };
  QualitySettings::antiAliasing = 0;
  const Texture hard = s.Frame();
  QualitySettings::antiAliasing = 4;
  const Texture smooth = s.Frame();
  EXPECT_EQ(greys(hard), 0);
  EXPECT_GT(greys(smooth), 20);
  EXPECT_TRUE(Near(smooth.GetPixel(80, 60), {1, 1, 1, 1}));
}

TEST_F(SettingsTest, FogFadesDistantObjectsTowardsTheFogColour) {
  OffscreenScene s;
  ASSERT_TRUE(s.window->hasContext());
  s.AddQuad({0, 0, 50}, "Unlit", {1, 0, 0, 1}, 40);
  RenderSettings::fog = true;
  RenderSettings::fogColor = {0, 0, 1, 1};
  RenderSettings::fogStartDistance = 0;
  RenderSettings::fogEndDistance = 100;
  EXPECT_TRUE(Near(s.Frame().GetPixel(80, 60), {0.5f, 0, 0.5f, 1}, 0.05f));
}

TEST(Camera, AspectFollowsTheScreenUntilSetAndAfterReset) {
  OffscreenScene s(false, 200, 100);
  EXPECT_FLOAT_EQ(s.camera->aspect(), 2.0f);
  s.camera->SetAspect(0.5f);
  Screen::SetSize(300, 100);
  EXPECT_FLOAT_EQ(s.camera->aspect(), 0.5f);
  s.camera->SetAspect(std::nanf(""));
  EXPECT_FLOAT_EQ(s.camera->aspect(), 0.5f);
  s.camera->ResetAspect();
  EXPECT_FLOAT_EQ(s.camera->aspect(), 3.0f);
  EXPECT_EQ(Camera::main(), s.camera);
}

TEST(Screen, ZeroSizedScreenDrawsNothingAndSaysSoOnce) {
  OffscreenScene s(false);
  s.AddQuad({0, 0, 5}, "Unlit", {1, 0, 0, 1});
  Screen::SetSize(0, 0);
  LogCapture log;
  Log::ResetOnce();
  s.engine.StepFrames(3, 1.0 / 60);
  EXPECT_EQ(s.render->stats().drawn, 0);
  EXPECT_EQ(log.Count(LogLevel::Warning, "size 0"), 1);
}

}  // namespace
}  // namespace engine
