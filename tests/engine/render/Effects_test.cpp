/*
 * Checks particles, stereo views, the gaze ring and vegetation wind in an offscreen scene. The
 * tests that only count particles create the scene with false and step the engine by hand. The
 * others first assert that the window has a context, then render a frame and read its pixels.
 * Those pixel positions rely on an image of 160 by 120 with the camera's axis at (80, 60). Global
 * shader values are shared between scenes, so a test that sets one has to put it back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/OffscreenScene.h"

namespace engine {
namespace {

using testing::Near;
using testing::OffscreenScene;

// Sets up one burst at time 0 without playing it. Equal lifetime limits make all the particles die
// together, and the 0.1 s duration lets emission finish while they are still alive.
ParticleSystem* Burst(int count, float lifetime) {
  auto* p = GameObject::Create("Blood")->AddComponent<ParticleSystem>();
  p->bursts = {{0, count}};
  p->startLifetime = {lifetime, lifetime};
  p->duration = 0.1f;
  return p;
}

// After 3 steps of 0.1 s the particles are 0.3 s old and all there; after 6 they have passed their
// 0.5 s and are gone. Playing covers emission only, while being alive lasts until the last
// particle dies.
TEST(Particles, BurstEmitsOnPlayAndParticlesDieAfterTheirLifetime) {
  OffscreenScene s(false);
  ParticleSystem* p = Burst(12, 0.5f);
  EXPECT_EQ(p->particleCount(), 0);  // not playing on awake
  p->Play();
  // No step has run yet, so Play itself must emit a burst that is due at time 0.
  EXPECT_EQ(p->particleCount(), 12);
  s.engine.StepFrames(3, 0.1);
  EXPECT_EQ(p->particleCount(), 12);
  EXPECT_FALSE(p->isPlaying());  // the 0.1 s emission is over
  s.engine.StepFrames(3, 0.1);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isAlive());
}

TEST(Particles, PlayRestartsAndStopEndsEmission) {
  OffscreenScene s(false);
  auto* p = GameObject::Create("Flash")->AddComponent<ParticleSystem>();
  p->emissionRate = 100;
  p->loop = true;
  p->startLifetime = {10, 10};
  p->Play();
  s.engine.StepFrames(5, 0.1);
  const int running = p->particleCount();
  // 100 per second over 0.5 s gives 50, with one either way for rounding in the summed time. The
  // 10 s lifetime means that none has died.
  EXPECT_NEAR(running, 50, 1);
  p->Play();
  EXPECT_EQ(p->particleCount(), 0);
  s.engine.Step(0.1);
  // Stop only ends emission: the particles already out stay, so the count must hold still. Passing
  // true removes them as well.
  p->Stop();
  const int stopped = p->particleCount();
  s.engine.StepFrames(3, 0.1);
  EXPECT_EQ(p->particleCount(), stopped);
  p->Stop(true);
  EXPECT_EQ(p->particleCount(), 0);
}

TEST(Particles, BillboardsShowInFrontOfTheCamera) {
  OffscreenScene s;
  ASSERT_TRUE(s.window->hasContext());
  ParticleSystem* p = Burst(30, 5);
  p->transform()->SetPosition({0, 0, 3});
  // With no speed and no gravity the particles stay on the camera's axis, and equal start and end
  // values keep their size and colour constant whatever their age.
  p->startSpeed = {0, 0};
  p->gravity = vec3(0);
  p->startSize = p->endSize = 1;
  p->startColor = p->endColor = {1, 0, 0, 1};
  p->Play();
  const Texture frame = s.Frame();
  EXPECT_GT(frame.GetPixel(80, 60).r, 0.5f);
}

TEST(Stereo, TwoEyeViewsEachShowTheObjectInTheirHalf) {
  OffscreenScene s;
  ASSERT_TRUE(s.window->hasContext());
  s.camera->stereo = true;
  s.AddQuad({0, 0, 5}, "Unlit", {0, 1, 0, 1});
  const Texture frame = s.Frame();
  EXPECT_EQ(s.render->stats().views, 2);
  // Each eye gets 80 of the 160 columns, so an object straight ahead appears around x = 40 and
  // again around x = 120. The pixel at (79, 5), beside the seam and near the edge of the image,
  // must remain background.
  EXPECT_TRUE(Near(frame.GetPixel(40, 60), {0, 1, 0, 1}));
  EXPECT_TRUE(Near(frame.GetPixel(120, 60), {0, 1, 0, 1}));
  EXPECT_TRUE(Near(frame.GetPixel(79, 5), {0, 0, 0, 1}));
}

// The gaze ring: 20 segments, vertex z telling the inner edge (0) from the outer (1).
MeshPtr RingMesh() {
  auto mesh = std::make_shared<Mesh>("Reticle");
  // Runs to 20 inclusive: the last pair repeats the first angle to close the ring, which makes 21
  // pairs or 42 vertices.
  for (int i = 0; i <= 20; ++i) {
    const float a = static_cast<float>(i) / 20 * 2 * math::kPi;
    mesh->vertices.emplace_back(std::sin(a), std::cos(a), 0);
    mesh->vertices.emplace_back(std::sin(a), std::cos(a), 1);
  }
  // The 20 segments fill 120 of these indices; the last six stay 0 and form two triangles without
  // area, which draw nothing.
  mesh->triangles.assign(126, 0);
  for (uint32_t k = 0; k < 20; ++k) {
    // Vertices b and b + 1 are the inner and outer point of this segment's start, b + 2 and b + 3
    // those of its end. For k = 19 that reaches 41, the last vertex.
    const uint32_t b = 2 * k;
    const uint32_t tri[6] = {b + 1, b, b + 2, b + 1, b + 2, b + 3};
    std::copy(tri, tri + 6, mesh->triangles.begin() + 6 * k);
  }
  mesh->RecalculateBounds();
  return mesh;
}

TEST(Reticle, RingIsDrawnAtItsDistanceWithItsDiametersOverEverything) {
  OffscreenScene s;
  ASSERT_TRUE(s.window->hasContext());
  s.AddQuad({0, 0, 1}, "Unlit", {0, 0, 1, 1}, 5);  // a wall nearer than the ring
  GameObject* reticle = GameObject::Create("Reticle", s.camera->transform());
  reticle->AddComponent<MeshFilter>()->mesh = RingMesh();
  auto* renderer = reticle->AddComponent<MeshRenderer>();
  auto material = std::make_shared<Material>("Reticle");
  material->SetColor("_Color", {1, 0, 0, 1});
  // At 2 m: inner diameter 0.4 m, outer 1.2 m, so the ring spans radii 0.2 .. 0.6 m.
  material->SetFloat("_DistanceInMeters", 2);
  material->SetFloat("_InnerDiameter", 0.4f);
  material->SetFloat("_OuterDiameter", 1.2f);
  renderer->SetSharedMaterial(material);
  renderer->sortingOrder = 32767;
  const Texture frame = s.Frame();
  // Projects a point 2 m ahead, at the ring's own distance, so the samples can be given in metres
  // whatever the camera's field of view.
  auto at = [&](float x) {
    const vec3 p = s.camera->WorldToScreenPoint({x, 0, 2});
    return frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  EXPECT_TRUE(Near(at(0), {0, 0, 1, 1}));     // the hole shows the wall
  EXPECT_TRUE(Near(at(0.4f), {1, 0, 0, 1}));  // on the ring
  EXPECT_TRUE(Near(at(-0.4f), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(at(0.8f), {0, 0, 1, 1}));  // beyond it
}

TEST(Vegetation, GlobalWindMovesSwayingMeshes) {
  OffscreenScene s;
  ASSERT_TRUE(s.window->hasContext());
  // A tall thin plant whose top sways; the bottom stays put.
  MeshRenderer* plant = s.AddQuad({0, 0.5f, 4}, "Vegetation", {0, 1, 0, 1}, 1);
  plant->transform()->SetLocalScale({0.2f, 1, 1});
  // Bend weights ride in uv.y: 0 at the root, 1 at the top.
  Mesh& mesh = *plant->GetComponent<MeshFilter>()->mesh;
  mesh.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  // The vertex data was edited in place, so the mesh has to be told before the next frame is
  // drawn.
  mesh.MarkChanged();
  GameObject* sun = GameObject::Create("Sun");
  sun->AddComponent<Light>();
  Shader::SetGlobalColor("_Wind", vec4(0));
  const Texture still = s.Frame();
  Shader::SetGlobalColor("_Wind", {1.5f, 0, 0, 0});  // w = 0: a constant lean of 1.5 × sin(phase)
  const Texture windy = s.Frame();
  // Back to no wind, so that frames drawn by later tests do not sway.
  Shader::SetGlobalColor("_Wind", vec4(0));
  int changed = 0;
  // Counts differing pixels in the upper half only: the plant stands on the camera's axis, so its
  // swaying part is above row 60.
  for (int y = 60; y < 120; ++y) {
    for (int x = 0; x < 160; ++x) changed += !Near(still.GetPixel(x, y), windy.GetPixel(x, y));
  }
  EXPECT_GT(changed, 20);
}

}  // namespace
}  // namespace engine
