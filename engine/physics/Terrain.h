#pragma once
// The landscape's height field, placed at its object's position (the field's corner; the
// object's rotation and scale are not applied). Rendering turns it into a mesh, the navigation
// bake walks on it, and a TerrainCollider on the same object lets physics collide with it.
//
// The surface between samples is two triangles per cell, split from the cell's (0, 0) corner
// to its (1, 1) corner; ray casts and collisions meet exactly those triangles. SampleHeight
// interpolates the four corner samples bilinearly instead.
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/physics/TerrainData.h"

namespace engine {

class Terrain final : public Component {
 public:
  // The most recently enabled terrain that is still enabled, or null.
  static Terrain* activeTerrain();

  // Replaces the height field. A field with fewer than 2 samples a side, a wrong number of
  // heights, a size that is not positive or a non-finite value is refused (logged): the
  // terrain then has no surface (height and normal of a flat plane at its position, no hits).
  void SetData(TerrainData data);
  const TerrainData& terrainData() const { return data_; }
  bool hasSurface() const { return hasSurface_; }
  // Bumped on every SetData, so users rebuild what they made from the field.
  int dataVersion() const { return version_; }

  vec3 position() const;
  // sizeX, heightScale, sizeZ.
  vec3 size() const { return {data_.sizeX, data_.heightScale, data_.sizeZ}; }

  // World height of the surface under a world point (bilinear; clamped to the field's edge).
  float SampleHeight(const vec3& worldPosition) const;
  // Unit normal at normalised coordinates (0..1 across x and z), interpolated from the
  // sample normals.
  vec3 GetInterpolatedNormal(float x01, float z01) const;
  vec3 SampleNormal(const vec3& worldPosition) const;

  // World box of the surface.
  Bounds bounds() const;
  float minHeight() const { return minHeight_; }  // relative to position().y
  float maxHeight() const { return maxHeight_; }

  // The first triangle of the surface met from above by the ray (unit direction).
  bool Raycast(const vec3& origin, const vec3& direction, float maxDistance, float& distance,
               vec3& normal) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  vec3 SampleNormalAt(int x, int z) const;
  bool RayCell(int cx, int cz, const vec3& o, const vec3& d, float tMax, float& t, vec3& n) const;

  TerrainData data_;
  bool hasSurface_ = false;
  int version_ = 0;
  float minHeight_ = 0;
  float maxHeight_ = 0;
};

}  // namespace engine
