#pragma once
// The six planes of a view, for culling boxes.
#include "engine/math/Bounds.h"

namespace engine {

class Frustum {
 public:
  // From a view-projection matrix with GL clip depth (-w..w).
  explicit Frustum(const mat4& viewProjection);
  bool Intersects(const Bounds& box) const;

 private:
  vec4 planes_[6];
};

}  // namespace engine
