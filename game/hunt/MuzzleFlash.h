#pragma once
// The flash at the gun's muzzle: shown at half opacity on a shot, turned to a random angle,
// and faded out in about a tenth of a second, with an optional light that follows it.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {
class Light;
class Material;
class Renderer;
}  // namespace engine

class MuzzleFlash : public engine::Behaviour {
 public:
  bool showLight = false;

  float FadeSpeed() const { return fadeSpeed; }
  void SetFadeSpeed(float value) { fadeSpeed = value; }
  bool ForceShow() const { return forceShow; }
  void SetForceShow(bool value) { forceShow = value; }

  void Show();
  void Shoot() { ShootInternal(true); }
  void ShootLightOnly() { ShootInternal(false); }
  void ShootInternal(bool showMesh);

  void Awake() override;
  void Start() override;
  void Update() override;

  float opacity() const { return color.a; }

 protected:
  engine::Transform* thisTransform = nullptr;
  float fadeSpeed = 0.075f;  // opacity lost per 1/60 s
  bool forceShow = false;
  engine::vec4 color{1, 1, 1, 0};
  engine::Handle<engine::Light> lt;
  float lightIntensity = 0;
  engine::Handle<engine::Renderer> rend;
  engine::Material* material = nullptr;

 private:
  bool UsesLight() const;
};
