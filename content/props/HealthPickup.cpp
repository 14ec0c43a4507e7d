/*
 * Shapes the first-aid crate with its parachute as a single mesh and assembles the pickup object
 * around it. The mesh and its material come from ContentLibrary and are shared, so a change to
 * either would show on every pickup. The root's origin is at the middle of the crate's underside,
 * and the collider and light are placed from there.
 */
#include "content/props/HealthPickup.h"

#include "content/ContentLibrary.h"
#include "content/MeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content {

engine::MeshPtr BuildCrateMesh() {
  const vec4 white = Rgb(240, 240, 236), red = Rgb(214, 36, 40), edge = Rgb(190, 192, 190);
  const vec4 canopy = Rgb(236, 96, 40), canopyLight = Rgb(246, 210, 120), cord = Rgb(60, 56, 50);
  MeshBuilder b;
  const float s = 0.5f;  // crate edge
  b.Box(Place(vec3(0, s / 2, 0)), vec3(s), MeshBuilder::Solid(white));
  // A raised red cross on each side and on top, and darker corner strips.
  for (int i = 0; i < 4; ++i) {
    // Turns about the crate's vertical axis first, then moves out along the turned Z. The bars are
    // 0.012 thick and centred 0.255 out, so they sink 0.001 into the side and stand 0.011 proud,
    // which avoids faces in the same plane.
    const mat4 face = Place(vec3(0, s / 2, 0), vec3(0, 90.0f * static_cast<float>(i), 0)) * Place(vec3(0, 0, s / 2 + 0.005f));
    b.Box(face, vec3(0.3f, 0.09f, 0.012f), MeshBuilder::Solid(red));
    b.Box(face, vec3(0.09f, 0.3f, 0.012f), MeshBuilder::Solid(red));
    // The same four turns carry one corner offset round to all four upright edges.
    b.Box(Place(vec3(0, s / 2, 0), vec3(0, 90.0f * static_cast<float>(i), 0)) * Place(vec3(s / 2, 0, s / 2)), vec3(0.05f, s + 0.01f, 0.05f), MeshBuilder::Solid(edge));
  }
  const mat4 top = Place(vec3(0, s + 0.005f, 0));
  b.Box(top, vec3(0.3f, 0.012f, 0.09f), MeshBuilder::Solid(red));
  b.Box(top, vec3(0.09f, 0.012f, 0.3f), MeshBuilder::Solid(red));
  // Parachute: a shallow cone of alternating panels, and four cords.
  const float canopyHeight = 1.9f, canopyRadius = 0.9f;
  b.Frustum(Place(vec3(0, canopyHeight, 0)), 8, canopyRadius, 0, 0.45f, [&](const vec3& c, const vec3&) {
    const float a = std::atan2(c.z, c.x);
    // Splits the circle into eight 45-degree panels and colours them by odd or even number. An
    // angle of 22.5 degrees gives 4.5, panel 4, the light colour; 67.5 gives panel 5, the orange
    // one.
    return static_cast<int>(std::floor((a + engine::math::kPi) / (engine::math::kPi / 4))) % 2 ? canopy : canopyLight;
  });
  for (int i = 0; i < 4; ++i) {
    // The cords leave at 45, 135, 225 and 315 degrees, towards the crate's corners.
    const float a = engine::math::kPi * (0.25f + 0.5f * static_cast<float>(i));
    const vec3 from(std::cos(a) * s * 0.5f, s, std::sin(a) * s * 0.5f), to(std::cos(a) * canopyRadius, canopyHeight, std::sin(a) * canopyRadius);
    const vec3 along = to - from;
    const float yaw = std::atan2(along.x, along.z) * engine::math::kRad2Deg;
    // Aims the box's long Z axis along the cord. The minus is needed because a positive pitch tips
    // +Z downwards: a rise of 1.4 over 0.65 gives about -65 degrees.
    const float pitch = -std::atan2(along.y, glm::length(vec2(along.x, along.z))) * engine::math::kRad2Deg;
    b.Box(Place((from + to) * 0.5f, vec3(pitch, yaw, 0)), vec3(0.012f, 0.012f, glm::length(along)), MeshBuilder::Solid(cord));
  }
  return b.Build("FirstAidCrate");
}

engine::GameObject* CreateHealthPickup(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("Health", parent);
  root->SetTag("Health");
  root->AddComponent<engine::MeshFilter>()->mesh = ContentLibrary::Get().props().crate;
  root->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(ContentLibrary::Get().SharedMaterial("LitFlat"));
  auto* box = root->AddComponent<engine::BoxCollider>();
  box->SetCenter(vec3(0, 0.25f, 0));
  // Reaches 0.1 beyond the crate on every side to make it easier to gaze at; the parachute lies
  // outside it.
  box->SetSize(vec3(0.7f));
  engine::GameObject* glow = engine::GameObject::Create("Light", root->transform());
  glow->transform()->SetLocalPosition(vec3(0, 0.9f, 0));
  auto* light = glow->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = vec4(1, 0.35f, 0.3f, 1);
  light->intensity = 1.2f;
  light->range = 4;
  return root;
}

}  // namespace content
