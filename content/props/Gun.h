#pragma once
// The rifle view model and its clips:
//
//   Gun            the Animation ("Idle" loops a slight breathing motion, "Shoot" kicks back
//                  and settles on the idle pose, since nothing asks for "Idle" again)
//     Sway         the part a weapon sway moves (rest at local x = y = 0)
//       Rifle      the part the clips drive
//         MuzzleFlash   at the muzzle: an additive mesh whose "_TintColor" alpha is its
//                       opacity (0 at rest), and a point light, off
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

namespace content {

engine::MeshPtr BuildRifleMesh();
engine::MeshPtr BuildMuzzleFlashMesh();
engine::AnimationClipPtr BuildGunIdleClip();
engine::AnimationClipPtr BuildGunShootClip();

// Where the muzzle is in the rifle's own space.
inline constexpr engine::vec3 kMuzzle{0, 0.045f, 0.78f};

engine::GameObject* CreateGun(engine::Transform* parent = nullptr);

}  // namespace content
