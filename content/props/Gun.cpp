/*
 * Builds the rifle's meshes, its two animation clips and the object tree that uses them. The clips
 * are sampled from small pose functions by RifleClip and address the "Rifle" object by name, which
 * leaves "Sway" above it free for other movement. CreateGun takes the finished meshes and clips
 * from ContentLibrary, so the guns it makes share them, while each has its own flash material.
 */
#include "content/props/Gun.h"

#include "content/ContentLibrary.h"
#include "content/MeshBuilder.h"
#include "engine/animation/Animation.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

// Frustums grow from their base along +Y; a quarter turn about X points them along +Z, the way the
// rifle aims.
const vec3 kAlongZ(90, 0, 0);

// Calls `pose` at samples + 1 even steps with t running from 0 to 1, and stores each key at t *
// length seconds. Both ends are included, so the clip starts and finishes exactly on the poses for
// t = 0 and t = 1. `samples` must be above zero, as it is a divisor.
engine::AnimationClipPtr RifleClip(const std::string& name, engine::WrapMode wrap, float length, int samples,
                                   const std::function<void(float t, vec3& offset, vec3& euler)>& pose) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->wrapMode = wrap;
  engine::TransformTrack track;
  // Must stay the same as the name CreateGun gives the rifle object.
  track.target = "Rifle";
  for (int i = 0; i <= samples; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(samples);
    vec3 offset(0), euler(0);
    pose(t, offset, euler);
    track.position.push_back({t * length, offset});
    track.rotation.push_back({t * length, engine::math::Euler(euler)});
  }
  clip->tracks.push_back(std::move(track));
  clip->length = length;
  return clip;
}

}  // namespace

engine::MeshPtr BuildRifleMesh() {
  const vec4 wood = Rgb(128, 78, 44), woodDark = Rgb(96, 58, 34), metal = Rgb(52, 54, 58), steel = Rgb(84, 88, 94);
  // Gives upward faces a 10% lighter colour, then varies it slightly by position so that flat
  // parts don't look uniform.
  auto shade = [](const vec4& c) { return [c](const vec3& p, const vec3& n) { return Jitter(c * (n.y > 0.5f ? 1.1f : 1.0f), p, 0.03f); }; };
  MeshBuilder b;
  b.Box(Place(vec3(0, -0.02f, -0.28f), vec3(-6, 0, 0)), vec3(0.05f, 0.1f, 0.32f), shade(wood));      // stock
  b.Box(Place(vec3(0, -0.07f, -0.4f), vec3(-14, 0, 0)), vec3(0.05f, 0.07f, 0.12f), shade(woodDark));  // butt
  b.Box(Place(vec3(0, 0.015f, 0.02f)), vec3(0.06f, 0.07f, 0.3f), shade(metal));                    // receiver
  b.Box(Place(vec3(0, -0.01f, 0.3f)), vec3(0.055f, 0.05f, 0.32f), shade(wood));                     // fore-end
  b.Box(Place(vec3(0, -0.07f, 0.06f), vec3(12, 0, 0)), vec3(0.035f, 0.1f, 0.05f), shade(metal));   // magazine
  b.Box(Place(vec3(0, -0.06f, -0.08f), vec3(-20, 0, 0)), vec3(0.035f, 0.07f, 0.04f), shade(woodDark));  // grip
  // The barrel runs from z = 0.1 for 0.68 and the muzzle brake from 0.74 for 0.04, so both end at
  // 0.78. kMuzzle has that same z and must follow if either is changed.
  b.Frustum(Place(vec3(0, 0.045f, 0.1f), kAlongZ), 6, 0.014f, 0.012f, 0.68f, shade(steel));  // barrel
  b.Frustum(Place(vec3(0, 0.045f, 0.74f), kAlongZ), 6, 0.018f, 0.018f, 0.04f, shade(metal));  // muzzle brake
  b.Frustum(Place(vec3(0, 0.09f, -0.08f), kAlongZ), 6, 0.022f, 0.018f, 0.08f, shade(metal));  // scope eyepiece
  b.Frustum(Place(vec3(0, 0.09f, 0.0f), kAlongZ), 6, 0.016f, 0.016f, 0.16f, shade(metal));    // scope tube
  b.Frustum(Place(vec3(0, 0.09f, 0.16f), kAlongZ), 6, 0.018f, 0.024f, 0.06f, shade(metal));   // objective
  for (float z : {-0.02f, 0.12f}) b.Box(Place(vec3(0, 0.065f, z)), vec3(0.02f, 0.03f, 0.02f), shade(steel));  // mounts
  return b.Build("Rifle");
}

engine::MeshPtr BuildMuzzleFlashMesh() {
  // Three crossed blades and a core, bright at the centre; along +Z from the muzzle.
  MeshBuilder b;
  const vec4 core(1, 0.95f, 0.8f, 1), tip(1, 0.55f, 0.15f, 1);
  for (int i = 0; i < 3; ++i) {
    // Each blade reaches to both sides of the axis, so 0, 60 and 120 degrees are enough to spread
    // six arms evenly around it.
    const float a = static_cast<float>(i) * engine::math::kPi / 3;
    const vec3 side(std::cos(a) * 0.07f, std::sin(a) * 0.07f, 0);
    b.DoubleSidedTriangle(-side, side, vec3(0, 0, 0.28f), i == 0 ? core : tip);
    b.DoubleSidedTriangle(side * 1.4f, -side * 1.4f, vec3(0, 0, 0.06f), core);
  }
  return b.Build("MuzzleFlash");
}

// The sines complete one full turn over the clip, so the last key equals the first and the loop
// has no jump. The 0.6 phase makes the pitch run ahead of the bob; at t = 0 it is already about
// 0.28 degrees, a value the shoot clip has to match.
engine::AnimationClipPtr BuildGunIdleClip() {
  return RifleClip("Idle", engine::WrapMode::Loop, 3.0f, 24, [](float t, vec3& offset, vec3& euler) {
    const float a = 2 * engine::math::kPi * t;
    offset = vec3(0, 0.003f * std::sin(a), 0);
    euler = vec3(0.5f * std::sin(a + 0.6f), 0.3f * std::sin(a), 0);
  });
}

engine::AnimationClipPtr BuildGunShootClip() {
  // A hard kick back and up in the first twentieth of a second, then an eased return that
  // ends exactly on the idle clip's first pose.
  return RifleClip("Shoot", engine::WrapMode::Once, 0.4f, 24, [](float t, vec3& offset, vec3& euler) {
    // Rises in a straight line to 1 at t = 0.12, which is 0.048 s of the 0.4 s clip, then falls as
    // a square to 0. With 24 samples no key lands on the peak itself: the nearest, at t = 0.125,
    // holds about 0.99.
    const float kick = t < 0.12f ? t / 0.12f : std::pow(1 - (t - 0.12f) / 0.88f, 2.0f);
    offset = vec3(0, 0.012f * kick, -0.07f * kick);
    // A negative pitch lifts the muzzle. The constant 0.5 * sin(0.6) is the idle clip's pitch at t
    // = 0, so once the kick has died away the rifle is in that pose; change both together.
    euler = vec3(0.5f * std::sin(0.6f) - 9 * kick, 1.5f * kick, 0);
  });
}

engine::GameObject* CreateGun(engine::Transform* parent) {
  const PropAssets& props = ContentLibrary::Get().props();
  engine::GameObject* gun = engine::GameObject::Create("Gun", parent);
  engine::GameObject* sway = engine::GameObject::Create("Sway", gun->transform());
  engine::GameObject* rifle = engine::GameObject::Create("Rifle", sway->transform());
  rifle->AddComponent<engine::MeshFilter>()->mesh = props.rifle;
  rifle->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(ContentLibrary::Get().SharedMaterial("LitFlat"));

  engine::GameObject* flash = engine::GameObject::Create("MuzzleFlash", rifle->transform());
  // As a child of the rifle, the flash stays on the muzzle through the recoil.
  flash->transform()->SetLocalPosition(kMuzzle);
  flash->AddComponent<engine::MeshFilter>()->mesh = props.muzzleFlash;
  auto* flashRenderer = flash->AddComponent<engine::MeshRenderer>();
  auto flashMaterial = std::make_shared<engine::Material>("Additive");
  flashMaterial->SetColor("_TintColor", vec4(1, 0.85f, 0.55f, 0));
  // A material of this gun's own, because its tint alpha changes with each flash; the rifle's
  // material is shared.
  flashRenderer->SetMaterial(flashMaterial);
  flashRenderer->sortingOrder = 10;
  auto* light = flash->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = vec4(1, 0.8f, 0.5f, 1);
  light->intensity = 1.5f;
  light->range = 6;

  // The Animation sits on the root, above "Sway", and reaches the rifle through the clips' track
  // target.
  auto* animation = gun->AddComponent<engine::Animation>();
  animation->AddClip(props.gunIdle);
  animation->AddClip(props.gunShoot);
  animation->clip = props.gunIdle;
  animation->animateWhenNotVisible = true;
  return gun;
}

}  // namespace content
