#pragma once
// A sphere. Added without a radius, it fits the visible bounds of its object (a component
// implementing BoundsProvider), or takes radius 0.5 when there is none. The radius scales with
// the largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  const vec3& center() const { return center_; }
  void SetCenter(const vec3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);

  void Awake() override;
  Bounds bounds() const override;
  vec3 shapeOrigin() const override;
  bool IntersectRay(const vec3& origin, const vec3& direction, float maxDistance, float& distance,
                    vec3& normal) const override;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape() const override;

 private:
  float worldRadius() const;
  vec3 center_{0};
  float radius_ = 0.5f;
  bool sized_ = false;  // given a radius or centre before Awake
};

}  // namespace engine
