#pragma once
// A capsule along one of the object's axes (`direction` 0 = x, 1 = y, 2 = z): `height` from
// end to end, caps included, never shorter than its diameter.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
 public:
  const vec3& center() const { return center_; }
  void SetCenter(const vec3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  void SetDirection(int axis);

  Bounds bounds() const override;
  vec3 shapeOrigin() const override;
  bool IntersectRay(const vec3& origin, const vec3& direction, float maxDistance, float& distance,
                    vec3& normal) const override;

  // World radius and the world end points of the capsule's core segment.
  float worldRadius() const;
  void WorldSegment(vec3& a, vec3& b) const;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape() const override;
  float worldHalfSegment() const;  // half the length of the core segment

 private:
  vec3 center_{0};
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace engine
