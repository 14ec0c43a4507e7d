/*
 * Builds props through their Create functions and checks the components, materials and clip data
 * that come out. The tests that depend on time add AnimationSystem or RenderSystem before creating
 * the object and then step the engine; the others only inspect what was built. Mesh bounds, vertex
 * colours and clip keys are read from the shared props in ContentLibrary, so an object in the
 * scene can be held against the data behind it.
 */
#include <gtest/gtest.h>

#include "content/ContentLibrary.h"
#include "content/props/Effects.h"
#include "content/props/Gun.h"
#include "content/props/HealthPickup.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

namespace content {
namespace {

using engine::vec3;
using engine::vec4;

TEST(Gun, HasIdleAndShootClipsAndTheShotEndsOnTheIdlePose) {
  engine::Engine engine;
  engine.AddSystem<engine::AnimationSystem>();
  engine::GameObject* gun = CreateGun();
  auto* animation = gun->GetComponent<engine::Animation>();
  ASSERT_NE(animation, nullptr);
  ASSERT_NE(animation->GetState("Idle"), nullptr);
  ASSERT_NE(animation->GetState("Shoot"), nullptr);
  EXPECT_EQ(animation->GetState("Idle")->wrapMode, engine::WrapMode::Loop);
  EXPECT_EQ(animation->GetState("Shoot")->wrapMode, engine::WrapMode::Once);
  // The rifle sits at the sway object's rest place, so a sway moves it about x = y = 0.
  EXPECT_EQ(gun->transform()->Find("Sway")->localPosition(), vec3(0));

  const auto& idle = ContentLibrary::Get().props().gunIdle->tracks.front();
  const auto& shoot = ContentLibrary::Get().props().gunShoot->tracks.front();
  EXPECT_EQ(shoot.target, "Rifle");
  // These three checks close the loop between the clips: the last key of the shot matches the
  // first of the idle, and the idle's last rotation matches its own first, so neither the return
  // to idle nor the idle's wrap turns the rifle with a jump.
  EXPECT_LT(engine::math::Angle(shoot.rotation.back().value, idle.rotation.front().value), 1e-3f);
  EXPECT_LT(glm::distance(shoot.position.back().value, idle.position.front().value), 1e-5f);
  EXPECT_LT(engine::math::Angle(idle.rotation.front().value, idle.rotation.back().value), 1e-3f);

  // Shooting kicks the rifle back.
  engine::Transform* rifle = gun->transform()->FindDeep("Rifle");
  engine.Step(0.01);
  animation->Play("Shoot");
  engine.Step(0.05);
  // Measured 0.05 s into the shot, when the rifle must be more than 0.04 back along z. The 25
  // frames of 0.02 s that follow add 0.5 s, by which time the clip must be over and z back at 0.
  EXPECT_LT(rifle->localPosition().z, -0.04f);
  engine.StepFrames(25, 0.02);
  EXPECT_FALSE(animation->IsPlaying("Shoot"));
  EXPECT_NEAR(rifle->localPosition().z, 0.0f, 1e-4f);
}

TEST(Gun, MuzzleFlashIsAnAdditiveTintAtTheMuzzleWithALight) {
  engine::Engine engine;
  engine::GameObject* gun = CreateGun();
  engine::Transform* flash = gun->transform()->FindDeep("MuzzleFlash");
  ASSERT_NE(flash, nullptr);
  auto* renderer = flash->gameObject()->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  ASSERT_NE(renderer->material(), nullptr);
  EXPECT_EQ(renderer->material()->shaderName(), "Additive");
  EXPECT_TRUE(renderer->material()->HasColor("_TintColor"));
  EXPECT_EQ(renderer->material()->GetColor("_TintColor").a, 0.0f);
  EXPECT_NE(flash->gameObject()->GetComponent<engine::Light>(), nullptr);
  // The flash starts at the end of the barrel, in front of every other part of the rifle.
  const engine::Bounds rifle = ContentLibrary::Get().props().rifle->bounds;
  // Sets a position relative to the flash's parent against bounds in the mesh's own space, which
  // is meaningful only while the two agree along z.
  EXPECT_NEAR(flash->localPosition().z, rifle.max().z, 0.03f);
}

TEST(HealthPickup, IsATaggedLitCrateTheGazeCanHit) {
  engine::Engine engine;
  engine::GameObject* pickup = CreateHealthPickup();
  EXPECT_TRUE(pickup->CompareTag("Health"));
  auto* box = pickup->GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_GT(box->size().y, 0.4f);
  EXPECT_NE(pickup->GetComponentInChildren<engine::Light>(), nullptr);
  const engine::Bounds b = ContentLibrary::Get().props().crate->bounds;
  EXPECT_TRUE(b.Contains(box->center()));
  EXPECT_LT(b.size().y, 3.0f);
}

TEST(BloodImpact, WaitsUntilPlayedThenSpraysRedDroplets) {
  engine::Engine engine;
  engine.AddSystem<engine::RenderSystem>();
  engine::GameObject* blood = CreateBloodImpact();
  auto* particles = blood->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(particles, nullptr);
  // Stepping before Play shows that the particles do not start by themselves. After Play a single
  // 0.02 s step must already show more than 10, and 80 further steps (1.6 s) must see the last of
  // them gone.
  engine.Step(0.02);
  EXPECT_EQ(particles->particleCount(), 0);
  particles->Play();
  engine.Step(0.02);
  EXPECT_GT(particles->particleCount(), 10);
  EXPECT_GT(particles->startColor.r, 3 * particles->startColor.g);
  engine.StepFrames(80, 0.02);
  EXPECT_FALSE(particles->isAlive());
}

TEST(Overlays, FadeAndBloodAreColourMaterialsBeforeTheCamera) {
  engine::Engine engine;
  engine::GameObject* camera = engine::GameObject::Create("Camera");
  struct Case {
    engine::GameObject* overlay;
    vec4 colour;
  };
  // Both overlays are created under the same camera before the loop body first runs. The fade is
  // expected to start as opaque black, the blood as red with alpha 0.
  for (const Case& c : {Case{CreateFadeOverlay(camera->transform()), vec4(0, 0, 0, 1)}, Case{CreateBloodOverlay(camera->transform()), vec4(1, 0, 0, 0)}}) {
    EXPECT_EQ(c.overlay->transform()->parent(), camera->transform());
    EXPECT_GT(c.overlay->transform()->localPosition().z, 0.1f);  // beyond the near plane
    auto* material = c.overlay->GetComponent<engine::MeshRenderer>()->material();
    EXPECT_EQ(material->shaderName(), "Overlay");
    EXPECT_EQ(material->color(), c.colour);
  }
  // The blood overlay leaves the middle of the view clear.
  const auto& vignette = *ContentLibrary::Get().props().bloodVignette;
  // Only the first and last vertices are read, so this relies on the mesh listing its vertices
  // from the middle outwards.
  EXPECT_EQ(vignette.colors.front().a, 0.0f);
  EXPECT_EQ(vignette.colors.back().a, 1.0f);
}

TEST(Reticle, MaterialIsTheRingShaderInRedAtTwentyMetres) {
  auto material = CreateReticleMaterial();
  EXPECT_EQ(material->shaderName(), "Reticle");
  EXPECT_EQ(material->color(), vec4(1, 0, 0, 1));
  EXPECT_EQ(material->GetFloat("_DistanceInMeters"), 20.0f);
  // With the diameters equal or swapped the ring would have no width.
  EXPECT_LT(material->GetFloat("_InnerDiameter"), material->GetFloat("_OuterDiameter"));
}

}  // namespace
}  // namespace content
