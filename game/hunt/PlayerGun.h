#pragma once
// The gun view model: idle and shot clips, the muzzle flash and the shot sound.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class Animation;
}
class MuzzleFlash;

class PlayerGun : public engine::Behaviour {
 public:
  engine::Transform* thisTransform = nullptr;
  engine::Handle<engine::Animation> anim;
  std::string idlePose = "Idle";
  std::string shootPose = "Shoot";
  engine::Handle<MuzzleFlash> muzzleFlash;
  bool showGunMuzzleFlashLight = false;

  void Shoot();

  void Awake() override;
};
