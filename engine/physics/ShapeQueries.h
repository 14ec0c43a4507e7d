#pragma once
// Exact ray tests against the primitive shapes, in world space with a unit direction. Each
// reports the first surface entered within `maxDistance`; a ray starting inside misses.
#include "engine/math/Math.h"

namespace engine::shapes {

bool RaySphere(const vec3& origin, const vec3& direction, float maxDistance, const vec3& center,
               float radius, float& distance, vec3& normal);
// A capsule around the segment a–b.
bool RayCapsule(const vec3& origin, const vec3& direction, float maxDistance, const vec3& a,
                const vec3& b, float radius, float& distance, vec3& normal);
// A box of half extents `half` around `center`, turned by `rotation`.
bool RayBox(const vec3& origin, const vec3& direction, float maxDistance, const vec3& center,
            const quat& rotation, const vec3& half, float& distance, vec3& normal);

// The world box around a capsule.
void CapsuleBounds(const vec3& a, const vec3& b, float radius, vec3& lo, vec3& hi);

}  // namespace engine::shapes
