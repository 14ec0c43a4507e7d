#pragma once
// The 256 × 256 m landscape as a height field: a gentle play area in the middle, hills around
// it, a flat farm meadow to the north-east, and rocky slopes rising at the edges. The render
// mesh follows the field exactly (two triangles per cell, split like the physics surface),
// flat-shaded and coloured by height and slope, in chunks so cameras cull what they do not see.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/TerrainData.h"
#include "engine/render/Mesh.h"

namespace content {

using engine::vec2;
using engine::vec3;

struct TerrainLayout {
  static constexpr float kSize = 256;
  static constexpr int kResolution = 97;       // samples a side: cells of 2.67 m
  static constexpr float kHeightScale = 48;
  static constexpr int kChunks = 8;            // render chunks a side
  // The field's (0, 0) corner in the world: the play area is centred on the world origin.
  static constexpr vec3 kOrigin{-kSize / 2, 0, -kSize / 2};
  static constexpr vec2 kMeadowCentre{62, 58};  // world x, z
  static constexpr float kMeadowRadius = 30;
  static constexpr float kPlayRadius = 42;
};

// The height field, deterministic for a seed.
engine::TerrainData GenerateTerrainData(uint32_t seed);

// World height of the field's surface at world (x, z): the same two triangles per cell as
// the physics terrain.
float SurfaceHeight(const engine::TerrainData& data, float worldX, float worldZ);
vec3 SurfaceNormal(const engine::TerrainData& data, float worldX, float worldZ);

// World (x, z) moved inside the field, at least `margin` metres from its edges.
vec2 ClampInside(vec2 worldXZ, float margin);

// The render mesh of each chunk, in the field's own space (place them at kOrigin).
std::vector<engine::MeshPtr> BuildTerrainMeshes(const engine::TerrainData& data);

}  // namespace content
