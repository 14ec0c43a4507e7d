/*
 * Takes the six clip planes, normals pointing inward, from a view-projection matrix and tests
 * boxes against them.
 */
#include "engine/render/Frustum.h"

namespace engine {

Frustum::Frustum(const mat4& m) {
  const vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes_[0] = row3 + row0;
  planes_[1] = row3 - row0;
  planes_[2] = row3 + row1;
  planes_[3] = row3 - row1;
  planes_[4] = row3 + row2;
  planes_[5] = row3 - row2;
  for (vec4& p : planes_) {
    const float len = glm::length(vec3(p));
    if (len > 0) p /= len;
  }
}

bool Frustum::Intersects(const Bounds& box) const {
  for (const vec4& p : planes_) {
    const vec3 n(p);
    // The box's reach along the normal: extents (1, 2, 3) with normal (0, 1, 0) give 2. Only a box
    // wholly outside one plane is rejected, so some unseen boxes near the corners pass.
    const float radius = glm::dot(box.extents, glm::abs(n));
    if (glm::dot(n, box.center) + p.w + radius < 0) return false;
  }
  return true;
}

}  // namespace engine
