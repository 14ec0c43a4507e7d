/*
 * Plays the effects of one shot when Player::Shoot asks for it: flash, clip and sound. Each part
 * is skipped separately if its object is missing, so the others still run.
 */
#include "game/hunt/PlayerGun.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/hunt/MuzzleFlash.h"

void PlayerGun::Awake() {
  thisTransform = transform();
  // Passed on in Awake because MuzzleFlash::Start reads showLight to switch its light.
  if (MuzzleFlash* flash = muzzleFlash.Get()) flash->showLight = showGunMuzzleFlashLight;
  anim = GetComponentInChildren<engine::Animation>(true);
  if (engine::Animation* a = anim.Get()) {
    a->animateWhenNotVisible = true;
    a->CrossFade(idlePose);
  }
}

void PlayerGun::Shoot() {
  if (MuzzleFlash* flash = muzzleFlash.Get()) flash->ShootInternal(true);
  if (engine::Animation* a = anim.Get()) {
    // Show the clip's first pose this very frame, then play it from the start.
    if (engine::AnimationState* shot = a->GetState(shootPose)) shot->time = 0;
    a->Sample();
    a->Play(shootPose);
  }
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayGunFire();
}
