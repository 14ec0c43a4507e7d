/*
 * Shows and fades the muzzle flash through one shared value, the alpha of color. A shot sets it to
 * 0.5, and Update lowers it, copies it to the material, scales the light by it and disables both
 * once it is almost zero. Awake has to store the light's designed intensity before setting it to
 * 0, as later shots restore it from there.
 */
#include "game/hunt/MuzzleFlash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

void MuzzleFlash::Awake() {
  thisTransform = transform();
  forceShow = false;
  lt = GetComponent<engine::Light>();
  if (engine::Light* light = lt.Get()) {
    lightIntensity = light->intensity;
    light->intensity = 0;
  }
  rend = GetComponent<engine::Renderer>();
  if (engine::Renderer* r = rend.Get()) {
    material = r->sharedMaterial() ? r->material() : nullptr;
    if (material) {
      color = material->GetColor("_TintColor");
      color.a = 0;
    }
    r->SetEnabled(false);
  }
}

void MuzzleFlash::Start() {
  if (engine::Light* light = lt.Get()) light->SetEnabled(showLight);
}

bool MuzzleFlash::UsesLight() const { return lt && showLight; }

void MuzzleFlash::ShootInternal(bool showMesh) {
  color.a = 0.5f;
  if (showMesh) {
    thisTransform->Rotate(engine::math::kForward, engine::Random::Range(0.0f, 360.0f), engine::Space::Self);
    if (engine::Renderer* r = rend.Get()) r->SetEnabled(true);
  }
  if (UsesLight()) {
    lt->SetEnabled(true);
    lt->intensity = lightIntensity;
  }
}

void MuzzleFlash::Show() {
  if (engine::Renderer* r = rend.Get()) r->SetEnabled(true);
  if (UsesLight()) {
    lt->SetEnabled(true);
    lt->intensity = lightIntensity;
  }
  color.a = 0.5f;
}

void MuzzleFlash::Update() {
  if (forceShow) {
    Show();
  } else if (color.a > 0) {
    // At the default speed this takes 0.075 * 60 = 4.5 per second, so 0.5 is gone in about 0.11 s
    // at any frame rate.
    color.a -= fadeSpeed * 60 * engine::Time::deltaTime();
    // The factor 2 makes the starting alpha of 0.5 equal full intensity. The last step may fall
    // below zero, but the check below disables the light in the same frame.
    if (UsesLight()) lt->intensity = lightIntensity * 2 * color.a;
  }
  if (material) material->SetColor("_TintColor", color);
  if (color.a < 0.01f) {
    if (engine::Renderer* r = rend.Get()) r->SetEnabled(false);
    if (UsesLight()) lt->SetEnabled(false);
  }
}
