#pragma once
// Trees, bushes, rocks, grass tufts and the farm fence, scattered over the height field from a
// seed and merged by area into a few meshes, so the whole landscape draws in a few dozen calls.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/TerrainData.h"
#include "engine/render/Mesh.h"

namespace content {

enum class PlantKind { Pine, Oak, Birch, Bush, Rock, Grass, FencePost, Count };

struct Placement {
  PlantKind kind;
  engine::vec3 position;  // on the ground, world space
  float heading;          // degrees
  float scale;
  uint32_t variant;
};

// Where everything stands, deterministic for the seed; all inside the field.
std::vector<Placement> ScatterVegetation(const engine::TerrainData& data, uint32_t seed);

// The shader a kind is drawn with: "Vegetation", "Grass" or "LitFlat".
const char* ShaderOf(PlantKind kind);

inline constexpr float kNoLimit = 1e30f;

struct VegetationMesh {
  std::string shader;
  engine::MeshPtr mesh;  // world space
  // Drawn while the camera is this far from the mesh's box (levels of detail).
  float minDistance = 0;
  float maxDistance = kNoLimit;
};

// The placements merged into meshes per area and shader: plants in full near the camera and
// with fewer faces farther away, grass near only, rocks and the fence at every distance. The
// fence rails run between consecutive posts.
std::vector<VegetationMesh> MergeVegetation(const std::vector<Placement>& placements);

}  // namespace content
