/*
 * Derives a world sphere from a local centre and radius, reading the transform on every call, so
 * bounds, ray tests and new Bullet shapes agree on one size.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/BoundsProvider.h"
#include "engine/core/GameObject.h"
#include "engine/physics/ShapeQueries.h"

namespace engine {

void SphereCollider::SetCenter(const vec3& center) {
  if (!math::IsFinite(center)) return;
  center_ = center;
  sized_ = true;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = Magnitude(radius, "radius");
  sized_ = true;
  ShapeChanged();
}

void SphereCollider::Awake() {
  // Setting only a centre also counts as sized, so the radius then stays 0.5.
  if (sized_) return;
  for (const auto& component : gameObject()->components()) {
    const auto* provider = dynamic_cast<const BoundsProvider*>(component.get());
    if (!provider) continue;
    const Bounds b = provider->worldBounds();
    const vec3 scale = glm::abs(transform()->lossyScale());
    const float largest = std::max({scale.x, scale.y, scale.z});
    // A zero scale cannot be divided out, so the defaults stay. Only the first provider is
    // consulted, even when it is unusable.
    if (largest <= 0 || !math::IsFinite(b.center) || !math::IsFinite(b.extents)) break;
    center_ = transform()->InverseTransformPoint(b.center);
    // Undoes the scaling in worldRadius: a largest extent of 3 under scale 2 stores 1.5, which
    // becomes 3 again in the world.
    radius_ = std::max({b.extents.x, b.extents.y, b.extents.z}) / largest;
    break;
  }
}

vec3 SphereCollider::shapeOrigin() const { return transform()->TransformPoint(center_); }

float SphereCollider::worldRadius() const {
  const vec3 s = glm::abs(transform()->lossyScale());
  return radius_ * std::max({s.x, s.y, s.z});
}

Bounds SphereCollider::bounds() const { return {shapeOrigin(), vec3(worldRadius())}; }

bool SphereCollider::IntersectRay(const vec3& origin, const vec3& direction, float maxDistance, float& distance,
                                  vec3& normal) const {
  return shapes::RaySphere(origin, direction, maxDistance, shapeOrigin(), worldRadius(), distance, normal);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape() const {
  const float r = worldRadius();
  // A sphere scaled to nothing gets no Bullet shape.
  if (!(r > 0)) return nullptr;
  return std::make_unique<btSphereShape>(r);
}

}  // namespace engine
