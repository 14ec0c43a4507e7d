#pragma once
// Makes the Terrain on the same object solid: contacts, triggers, character controllers and
// ray casts meet its triangles. Ray casts are answered from the height field directly.
#include "engine/physics/Collider.h"

namespace engine {

class Terrain;

class TerrainCollider final : public Collider {
 public:
  Terrain* terrain() const;

  Bounds bounds() const override;
  vec3 shapeOrigin() const override;
  quat shapeRotation() const override { return math::kIdentity; }
  bool IntersectRay(const vec3& origin, const vec3& direction, float maxDistance, float& distance,
                    vec3& normal) const override;
  // Called by Terrain::SetData so the collision shape follows the new field.
  void Rebuild() { ShapeChanged(); }

 protected:
  std::unique_ptr<btCollisionShape> CreateShape() const override;
};

}  // namespace engine
