/*
 * Late in each frame, the distance moved since the last one becomes a ground speed that sets the
 * walk and run clip rates, then the model is offset to the terrain height.
 */
#include "game/animals/AnimalGait.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Terrain.h"

void AnimalGait::Start() { last_ = transform()->position(); }

void AnimalGait::OnEnable() { resumed_ = true; }

void AnimalGait::LateUpdate() {
  engine::Animation* a = anim.Get();
  const engine::vec3 now = transform()->position();
  const engine::vec3 moved = now - last_;
  // Stored before the early return, so movement made while the animation is off never counts as
  // one frame's stride.
  last_ = now;
  const bool resumed = resumed_;
  resumed_ = false;
  if (!a || !a->isActiveAndEnabled()) return;
  const float dt = engine::Time::deltaTime();
  if (dt > 0 && !resumed) {
    // Across the ground: climbing is part of the stride too, but a jump in height is not.
    groundSpeed_ = engine::math::Magnitude(engine::vec3(moved.x, 0, moved.z)) / dt;
    const struct {
      const std::string& pose;
      float clipSpeed;
      int& hint;
    } gaits[] = {{walkPose, walkGroundSpeed, walkHint_}, {runPose, runGroundSpeed, runHint_}};
    for (const auto& [pose, clipSpeed, hint] : gaits) {
      engine::AnimationState* s = a->GetState(pose, hint);
      // With a run clip timed for 3, moving at 4.5 plays it at 1.5; from 9 upwards the cap holds.
      if (s && s->enabled && clipSpeed > 0) s->speed = std::min(groundSpeed_ / clipSpeed, kMaxRate);
    }
  }
  if (!keepOnGround) return;
  engine::Transform* m = model.Get();
  const engine::Terrain* terrain = engine::Terrain::activeTerrain();
  if (!m || !terrain) return;
  // The exact surface (the triangles physics and the renderer use), found from above.
  float distance;
  engine::vec3 normal;
  const engine::vec3 above(now.x, now.y + 5, now.z);
  // Finds ground from 5 above to 15 below the animal; on a miss the model keeps its previous
  // offset.
  if (!terrain->Raycast(above, engine::math::kDown, 20, distance, normal)) return;
  const float lift = (above.y - distance) - now.y;
  // Replaces the offset rather than adding to it, so lifts don't accumulate; the vertical is
  // converted because the animal may be tilted.
  m->SetLocalPosition(transform()->InverseTransformDirection(engine::vec3(0, lift, 0)));
}
