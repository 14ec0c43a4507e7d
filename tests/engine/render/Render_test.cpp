/*
 * Draws small scenes offscreen and checks the outcome as pixels, draw counts, visibility flags or
 * log lines. A test builds an OffscreenScene, adds quads, then calls Frame(), which steps the
 * engine once and reads the picture back; Near compares the colours but ignores alpha. Tests that
 * read pixels assert a GL context first, since the scene otherwise falls back to a null backend.
 * The culling, null renderer and broken mesh tests use Step and look at stats or the log instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "tests/engine/render/OffscreenScene.h"

namespace engine {
namespace {

using testing::Near;
using testing::OffscreenScene;

TEST(Render, DrawsThroughTheApiTheRunAskedFor) {
  OffscreenScene s;
  ASSERT_TRUE(s.window->hasContext());
  const bool es = s.render->backendName().find("OpenGL ES") != std::string::npos;
  // Compared as two booleans, so the test fails both when a GLES run gets desktop GL and when a
  // desktop run gets GLES.
  EXPECT_EQ(es, testing::TestsDrawThroughGles()) << s.render->backendName();
}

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

namespace engine {
namespace {

using testing::Near;
using testing::OffscreenScene;

TEST(Render, HigherSortingOrderDrawsOverOtherTransparentObjects) {
  OffscreenScene s;
  ASSERT_TRUE(s.window->hasContext());
  // The green one is farther away but has the higher order, so it is drawn last, on top.
  MeshRenderer* red = s.AddQuad({0, 0, 4}, "Transparent", {1, 0, 0, 1});
  // Three times the size at 6 units still covers the red quad (3/6 against 1/4), so both lie over
  // the centre pixel and only the draw order decides its colour.
  MeshRenderer* green = s.AddQuad({0, 0, 6}, "Transparent", {0, 1, 0, 1}, 3);
  green->sortingOrder = 10;
  red->sortingOrder = 0;
  EXPECT_TRUE(Near(s.Frame().GetPixel(80, 60), {0, 1, 0, 1}));
  // Raising red above green's 10 between frames must swap the result, so a changed order has to
  // take effect on the next frame.
  red->sortingOrder = 20;
  EXPECT_TRUE(Near(s.Frame().GetPixel(80, 60), {1, 0, 0, 1}));
}

TEST(Render, OwnMaterialColourChangeShowsOnThatRendererOnly) {
  OffscreenScene s;
  ASSERT_TRUE(s.window->hasContext());
  MeshRenderer* left = s.AddQuad({-1, 0, 5}, "Unlit", {1, 1, 1, 1});
  MeshRenderer* right = s.AddQuad({1, 0, 5}, "Unlit", {1, 1, 1, 1});
  // Both renderers now hold the same material. Asking left for material() must give it one of its
  // own; if it returned the shared one, the right quad would turn blue too.
  right->SetSharedMaterial(left->sharedMaterial());
  left->material()->SetColor("_Color", {0, 0, 1, 1});
  Texture frame = s.Frame();
  // The pixels are found through the camera, so the test does not depend on which side of the
  // screen +X falls.
  const vec3 l = s.camera->WorldToScreenPoint({-1, 0, 5});
  const vec3 r = s.camera->WorldToScreenPoint({1, 0, 5});
  EXPECT_TRUE(Near(frame.GetPixel(static_cast<int>(l.x), static_cast<int>(l.y)), {0, 0, 1, 1}));
  EXPECT_TRUE(Near(frame.GetPixel(static_cast<int>(r.x), static_cast<int>(r.y)), {1, 1, 1, 1}));
}

TEST(Render, LitSurfaceFacingTheSunIsBrighterThanAmbient) {
  OffscreenScene s;
  ASSERT_TRUE(s.window->hasContext());
  s.AddQuad({0, 0, 5}, "Lit", {1, 1, 1, 1}, 4);
  // Taken before the sun exists, so this frame shows the ambient level that the lit one must beat
  // by 0.3, about 76 of 255 levels.
  Texture dark = s.Frame();
  GameObject* sun = GameObject::Create("Sun");
  sun->AddComponent<Light>()->intensity = 1;  // shining along +Z, straight at the quad
  Texture lit = s.Frame();
  EXPECT_GT(lit.GetPixel(80, 60).r, dark.GetPixel(80, 60).r + 0.3f);
}

TEST(Render, SkyFillsWhatOpaqueObjectsLeaveAndTransparentOnesBlendOverIt) {
  OffscreenScene s;
  ASSERT_TRUE(s.window->hasContext());
  // The sky colours are static and outlive the scene. They are put back right after the frame is
  // read, before the checks, so later tests see the old values.
  const vec4 horizon = RenderSettings::skyHorizon, zenith = RenderSettings::skyZenith;
  RenderSettings::skyHorizon = {0, 1, 0, 1};
  RenderSettings::skyZenith = {0, 0, 1, 1};
  s.camera->clearFlags = CameraClearFlags::Skybox;
  s.AddQuad({-1, 0, 5}, "Unlit", {1, 0, 0, 1});
  s.AddQuad({1, 0, 5}, "Transparent", {1, 1, 1, 0.5f});
  Texture frame = s.Frame();
  RenderSettings::skyHorizon = horizon;
  RenderSettings::skyZenith = zenith;
  const vec3 left = s.camera->WorldToScreenPoint({-1, 0, 5});
  const vec3 right = s.camera->WorldToScreenPoint({1, 0, 5});
  EXPECT_TRUE(Near(frame.GetPixel(static_cast<int>(left.x), static_cast<int>(left.y)), {1, 0, 0, 1}));
  // Half white over the green horizon gives 0.5 * (1, 1, 1) + 0.5 * (0, 1, 0) = (0.5, 1, 0.5).
  // Blending over black instead would leave green at 0.5.
  EXPECT_TRUE(Near(frame.GetPixel(static_cast<int>(right.x), static_cast<int>(right.y)), {0.5f, 1, 0.5f, 1}));
  // The quads span x from -1.5 to -0.5 and from 0.5 to 1.5, so the centre pixel between them shows
  // bare sky. Rows count upwards: 118 is near the top.
  const vec4 ahead = frame.GetPixel(80, 60), up = frame.GetPixel(80, 118);
  EXPECT_GT(ahead.g, 0.85f) << "straight ahead: the horizon";
  EXPECT_LT(ahead.r, 0.05f);
  EXPECT_GT(up.b, ahead.b + 0.3f) << "up: towards the zenith";
}

// Scenes behave the same with the null renderer: culling and visibility still run.
class CullingTest : public ::testing::TestWithParam<bool> {};

TEST_P(CullingTest, ObjectBehindTheCameraIsCulledAndNotVisible) {
  OffscreenScene s(GetParam());
  MeshRenderer* ahead = s.AddQuad({0, 0, 5}, "Unlit", {1, 0, 0, 1});
  MeshRenderer* behind = s.AddQuad({0, 0, -5}, "Unlit", {0, 1, 0, 1});
  s.engine.Step(1.0 / 60);
  EXPECT_TRUE(ahead->isVisible());
  EXPECT_FALSE(behind->isVisible());
  EXPECT_EQ(s.render->stats().drawn, 1);
  EXPECT_EQ(s.render->stats().culled, 1);
  EXPECT_FALSE(behind->IsVisibleFrom(*s.camera));
  // Half a turn about Y swaps the two results. The quad at -5 now shows its back, yet counts as
  // visible: the flag does not depend on which way a surface faces.
  s.camera->transform()->SetEulerAngles({0, 180, 0});
  s.engine.Step(1.0 / 60);
  EXPECT_TRUE(behind->isVisible());
  EXPECT_FALSE(ahead->isVisible());
}
// With true, the scene still takes the null backend where the window has no context, so this test
// needs no context check.
INSTANTIATE_TEST_SUITE_P(GlAndNull, CullingTest, ::testing::Values(true, false));

TEST(Render, NullRendererReadsNoPixelsAndSaysSo) {
  OffscreenScene s(false);
  s.AddQuad({0, 0, 5}, "Unlit", {1, 0, 0, 1});
  s.engine.Step(1.0 / 60);
  EXPECT_EQ(s.render->backendName(), "null");
  LogCapture log;
  EXPECT_FALSE(s.render->SaveScreenshot("/tmp/never-written.png"));
  EXPECT_EQ(log.Count(LogLevel::Error, "no GL"), 1);
}

TEST(Render, BrokenMeshesAreRejectedWithOneLogLine) {
  OffscreenScene s(false);
  LogCapture log;
  MeshRenderer* outOfRange = s.AddQuad({0, 0, 5}, "Unlit", {1, 0, 0, 1});
  // A quad has four vertices, so valid indices are 0 to 3. Quad() builds a new mesh per call, so
  // this edit does not touch the other quad.
  outOfRange->GetComponent<MeshFilter>()->mesh->triangles[2] = 99;
  outOfRange->GetComponent<MeshFilter>()->mesh->MarkChanged();
  MeshRenderer* notANumber = s.AddQuad({0, 0, 6}, "Unlit", {1, 0, 0, 1});
  notANumber->GetComponent<MeshFilter>()->mesh->vertices[0].x = std::nanf("");
  notANumber->GetComponent<MeshFilter>()->mesh->MarkChanged();
  // Three frames with one line expected per mesh: a rejection repeated every frame would count 3.
  s.engine.StepFrames(3, 1.0 / 60);
  EXPECT_EQ(s.render->stats().drawn, 0);
  EXPECT_EQ(log.Count(LogLevel::Error, "index 99"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "NaN"), 1);
}

TEST(Render, ScreenshotWritesAPng) {
  OffscreenScene s;
  ASSERT_TRUE(s.window->hasContext());
  s.AddQuad({0, 0, 5}, "Unlit", {1, 0, 0, 1});
  s.engine.Step(1.0 / 60);
  const std::string path = ::testing::TempDir() + "render-test.png";
  ASSERT_TRUE(s.render->SaveScreenshot(path));
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char magic[4] = {};
  EXPECT_EQ(std::fread(magic, 1, 4, f), 4u);
  std::fclose(f);
  // A PNG starts with the byte 0x89, so its letters begin at index 1.
  EXPECT_EQ(magic[1], 'P');
  EXPECT_EQ(magic[2], 'N');
}

}  // namespace
}  // namespace engine
