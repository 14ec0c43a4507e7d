/*
 * Derives the world centre and half sizes of a box from its local values and the transform, and
 * uses them alike for bounds, ray tests and the Bullet shape. The setters end in ShapeChanged so
 * that the physics world follows.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Transform.h"
#include "engine/physics/ShapeQueries.h"

namespace engine {

void BoxCollider::SetCenter(const vec3& center) {
  if (!math::IsFinite(center)) return;
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const vec3& size) {
  size_ = {Magnitude(size.x, "size"), Magnitude(size.y, "size"), Magnitude(size.z, "size")};
  ShapeChanged();
}

vec3 BoxCollider::halfExtents() const { return glm::abs(size_ * transform()->lossyScale()) * 0.5f; }

vec3 BoxCollider::shapeOrigin() const { return transform()->TransformPoint(center_); }

Bounds BoxCollider::bounds() const {
  const mat3 r = glm::mat3_cast(transform()->rotation());
  const vec3 h = halfExtents();
  // Sums what each rotated axis reaches along the world axes: half sizes (1, 2, 3) turned 90
  // degrees about y give (3, 2, 1).
  const vec3 e = glm::abs(r[0]) * h.x + glm::abs(r[1]) * h.y + glm::abs(r[2]) * h.z;
  return {shapeOrigin(), e};
}

bool BoxCollider::IntersectRay(const vec3& origin, const vec3& direction, float maxDistance, float& distance,
                               vec3& normal) const {
  return shapes::RayBox(origin, direction, maxDistance, shapeOrigin(), transform()->rotation(), halfExtents(),
                        distance, normal);
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape() const {
  const vec3 h = halfExtents();
  // Written as a negated test so that NaN is turned down along with zero.
  if (!(h.x > 0 && h.y > 0 && h.z > 0)) return nullptr;
  auto shape = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
  return shape;
}

}  // namespace engine
