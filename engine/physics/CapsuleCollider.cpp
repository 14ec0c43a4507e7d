/*
 * Reduces a capsule to a world radius and a core segment, from which bounds, ray tests and the
 * Bullet shape are built. Setters store the local value and call ShapeChanged; an axis outside 0
 * to 2 must not get through, as direction_ indexes vectors.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/ShapeQueries.h"

namespace engine {

void CapsuleCollider::SetCenter(const vec3& center) {
  if (!math::IsFinite(center)) return;
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = Magnitude(radius, "radius");
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = Magnitude(height, "height");
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    Log::WarningOnce("capsule-direction", "A capsule's direction must be 0, 1 or 2; the change is ignored.");
    return;
  }
  direction_ = axis;
  ShapeChanged();
}

vec3 CapsuleCollider::shapeOrigin() const { return transform()->TransformPoint(center_); }

float CapsuleCollider::worldRadius() const {
  const vec3 s = glm::abs(transform()->lossyScale());
  // The larger of the two scales across the axis counts, keeping the section round: direction 1
  // with scale (2, 3, 4) takes 4, so radius 0.5 becomes 2.
  const float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
  return radius_ * across;
}

float CapsuleCollider::worldHalfSegment() const {
  const float length = height_ * std::abs(transform()->lossyScale()[direction_]);
  // Takes the caps off the height: with the same scale, height 2 becomes 6, and 3 - 2 leaves 1. A
  // capsule shorter than its diameter stops at 0 and is a sphere.
  return std::max(0.0f, length * 0.5f - worldRadius());
}

void CapsuleCollider::WorldSegment(vec3& a, vec3& b) const {
  vec3 axis{0};
  axis[direction_] = 1;
  const vec3 offset = transform()->rotation() * axis * worldHalfSegment();
  const vec3 c = shapeOrigin();
  a = c - offset;
  b = c + offset;
}

Bounds CapsuleCollider::bounds() const {
  vec3 a, b, lo, hi;
  WorldSegment(a, b);
  shapes::CapsuleBounds(a, b, worldRadius(), lo, hi);
  return Bounds::FromMinMax(lo, hi);
}

bool CapsuleCollider::IntersectRay(const vec3& origin, const vec3& direction, float maxDistance, float& distance,
                                   vec3& normal) const {
  vec3 a, b;
  WorldSegment(a, b);
  return shapes::RayCapsule(origin, direction, maxDistance, a, b, worldRadius(), distance, normal);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape() const {
  const float r = worldRadius();
  if (!(r > 0)) return nullptr;
  // Bullet takes the length of the core without its caps.
  const float length = 2 * worldHalfSegment();
  switch (direction_) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, length);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, length);
    default: return std::make_unique<btCapsuleShape>(r, length);
  }
}

}  // namespace engine
