/*
 * Keeps a box as its centre and half size and derives the corners when asked; growing goes through
 * the corners and back.
 */
#pragma once
// An axis-aligned box in world space.
#include <algorithm>

#include "engine/math/Math.h"

namespace engine {

struct Bounds {
  vec3 center{0};
  vec3 extents{0};  // half the size

  static Bounds FromMinMax(const vec3& lo, const vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  vec3 min() const { return center - extents; }
  vec3 max() const { return center + extents; }
  vec3 size() const { return extents * 2.0f; }
  bool Contains(const vec3& p) const {
    const vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
  }
  // A default box already holds the origin: adding (2,0,0) gives centre (1,0,0), extents (1,0,0).
  void Encapsulate(const vec3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
  // Boxes that only touch count as intersecting.
  bool Intersects(const Bounds& o) const {
    const vec3 d = glm::abs(center - o.center);
    const vec3 e = extents + o.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
  }
};

}  // namespace engine
