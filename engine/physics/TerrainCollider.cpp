#include "engine/physics/TerrainCollider.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Terrain.h"

namespace engine {
namespace {

// Bullet reads the heights in place, so the shape keeps its own copy (first base: built first).
struct HeightStore {
  std::vector<float> heights;
};

struct OwnedHeightfield final : HeightStore, btHeightfieldTerrainShape {
  OwnedHeightfield(const TerrainData& d, std::vector<float> metres, float lo, float hi)
      : HeightStore{std::move(metres)},
        btHeightfieldTerrainShape(d.resolution, d.resolution, heights.data(), 1, lo, hi, 1, PHY_FLOAT, false) {
    setLocalScaling(btVector3(d.cellX(), 1, d.cellZ()));
  }
};

// Bullet needs some thickness, even for a flat field.
void HeightRange(const Terrain& t, float& lo, float& hi) {
  lo = t.minHeight();
  hi = std::max(t.maxHeight(), lo + 1e-3f);
}

}  // namespace

Terrain* TerrainCollider::terrain() const { return GetComponent<Terrain>(); }

Bounds TerrainCollider::bounds() const {
  const Terrain* t = terrain();
  return t ? t->bounds() : Bounds{transform()->position(), vec3(0)};
}

bool TerrainCollider::IntersectRay(const vec3& origin, const vec3& direction, float maxDistance, float& distance,
                                   vec3& normal) const {
  const Terrain* t = terrain();
  return t && t->Raycast(origin, direction, maxDistance, distance, normal);
}

// Bullet centres the field on its box, so the shape sits at the box's centre.
vec3 TerrainCollider::shapeOrigin() const {
  const Terrain* t = terrain();
  if (!t) return transform()->position();
  float lo, hi;
  HeightRange(*t, lo, hi);
  const TerrainData& d = t->terrainData();
  return t->position() + vec3(d.sizeX * 0.5f, (lo + hi) * 0.5f, d.sizeZ * 0.5f);
}

std::unique_ptr<btCollisionShape> TerrainCollider::CreateShape() const {
  const Terrain* t = terrain();
  if (!t || !t->hasSurface()) return nullptr;
  const TerrainData& d = t->terrainData();
  std::vector<float> metres(d.heights.size());
  for (size_t i = 0; i < metres.size(); ++i) metres[i] = d.heights[i] * d.heightScale;
  float lo, hi;
  HeightRange(*t, lo, hi);
  return std::make_unique<OwnedHeightfield>(d, std::move(metres), lo, hi);
}

}  // namespace engine
