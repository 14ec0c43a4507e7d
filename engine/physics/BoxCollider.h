#pragma once
// A box, `size` along the object's axes, centred `center` (local units) from the object.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  const vec3& center() const { return center_; }
  void SetCenter(const vec3& center);
  const vec3& size() const { return size_; }
  void SetSize(const vec3& size);

  Bounds bounds() const override;
  vec3 shapeOrigin() const override;
  bool IntersectRay(const vec3& origin, const vec3& direction, float maxDistance, float& distance,
                    vec3& normal) const override;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape() const override;

 private:
  vec3 halfExtents() const;  // world size / 2
  vec3 center_{0};
  vec3 size_{1};
};

}  // namespace engine
