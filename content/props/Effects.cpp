/*
 * Makes the effects laid over the view or played at a hit. BuildFullViewMesh shapes the two
 * overlay meshes, and the overlay functions take the finished ones from ContentLibrary and hang
 * them in front of a camera. Each effect gets a material of its own, so animating the colour of
 * one leaves the others alone.
 */
#include "content/props/Effects.h"

#include <cmath>

#include "content/ContentLibrary.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace content {
namespace {

using engine::vec3;
using engine::vec4;

// Metres ahead of the camera. The ring radii in BuildFullViewMesh are chosen for this distance, so
// change them together; the camera's near plane has to be closer than this.
constexpr float kOverlayDistance = 0.3f;

engine::GameObject* Overlay(const char* name, engine::Transform* camera, const engine::MeshPtr& mesh, const vec4& colour, int order) {
  engine::GameObject* o = engine::GameObject::Create(name, camera);
  o->transform()->SetLocalPosition(vec3(0, 0, kOverlayDistance));
  o->AddComponent<engine::MeshFilter>()->mesh = mesh;
  auto* renderer = o->AddComponent<engine::MeshRenderer>();
  auto material = std::make_shared<engine::Material>("Overlay");
  material->SetColor(colour);
  renderer->SetMaterial(material);
  renderer->sortingOrder = order;
  return o;
}

}  // namespace

// Four rings of 16 vertices joined into three bands. For the vignette, alpha stays 0 out to radius
// 0.1, about 18 degrees above or below the view's centre at 0.3 m, then climbs to 0.85 at radius
// 0.3, which is 45 degrees. The plain version is opaque throughout.
engine::MeshPtr BuildFullViewMesh(bool vignette) {
  auto mesh = std::make_shared<engine::Mesh>(vignette ? "BloodVignette" : "FullView");
  // Rings around the centre: far beyond any view's edge at this distance, so the quad
  // covers every aspect and field of view the game uses.
  const float radii[] = {0.0f, 0.1f, 0.3f, 3.0f};
  const float alpha[] = {vignette ? 0.0f : 1.0f, vignette ? 0.0f : 1.0f, vignette ? 0.85f : 1.0f, 1.0f};
  const int segments = 16;
  for (int r = 0; r < 4; ++r) {
    for (int s = 0; s < segments; ++s) {
      const float a = 2 * engine::math::kPi * static_cast<float>(s) / segments;
      // The rings are stretched 1.6 times sideways to suit a wide view.
      mesh->vertices.emplace_back(std::cos(a) * radii[r] * 1.6f, std::sin(a) * radii[r], 0);
      mesh->colors.emplace_back(1, 1, 1, alpha[r]);
      mesh->normals.emplace_back(0, 0, -1);
    }
  }
  for (int r = 0; r < 3; ++r) {
    for (int s = 0; s < segments; ++s) {
      // The modulo closes the ring by joining segment 15 back to 0. In the innermost band a and b
      // both lie at the centre, so the second triangle of each pair has no area.
      const uint32_t a = static_cast<uint32_t>(r * segments + s), b = static_cast<uint32_t>(r * segments + (s + 1) % segments);
      const uint32_t c = a + segments, d = b + segments;
      mesh->triangles.insert(mesh->triangles.end(), {a, c, d, a, d, b});
    }
  }
  mesh->RecalculateBounds();
  return mesh;
}

engine::GameObject* CreateBloodImpact(engine::Transform* parent) {
  engine::GameObject* o = engine::GameObject::Create("BloodImpact", parent);
  auto* particles = o->AddComponent<engine::ParticleSystem>();
  particles->duration = 0.4f;
  particles->loop = false;
  particles->playOnAwake = false;
  // One play emits 26 + 10 = 36 droplets, so the limit of 80 leaves room for two plays that
  // overlap.
  particles->bursts = {{0.0f, 26}, {0.05f, 10}};
  particles->startLifetime = {0.35f, 0.8f};
  particles->startSpeed = {1.2f, 3.8f};
  particles->startSize = 0.11f;
  particles->endSize = 0.04f;
  particles->startColor = vec4(0.62f, 0.03f, 0.04f, 1);
  particles->endColor = vec4(0.3f, 0.0f, 0.02f, 0);
  particles->gravity = vec3(0, -7.5f, 0);
  particles->spreadAngle = 55;
  particles->maxParticles = 80;
  auto material = std::make_shared<engine::Material>("Particles");
  material->SetColor("_TintColor", vec4(1));
  particles->SetSharedMaterial(material);
  return o;
}

engine::GameObject* CreateFadeOverlay(engine::Transform* camera) {
  // The order is above the blood overlay's 31000, so a fade to black covers the blood as well.
  return Overlay("UIFade", camera, ContentLibrary::Get().props().fullView, vec4(0, 0, 0, 1), 32000);
}

engine::GameObject* CreateBloodOverlay(engine::Transform* camera) {
  return Overlay("UIBlood", camera, ContentLibrary::Get().props().bloodVignette, vec4(1, 0, 0, 0), 31000);
}

engine::MaterialPtr CreateReticleMaterial() {
  auto material = std::make_shared<engine::Material>("Reticle");
  material->SetColor(vec4(1, 0, 0, 1));
  material->SetFloat("_InnerDiameter", 0);
  // The 20 here is the distance set below, so the diameter, 0.174, has to change along with it.
  material->SetFloat("_OuterDiameter", 20 * 0.0087f);
  material->SetFloat("_DistanceInMeters", 20);
  return material;
}

}  // namespace content
