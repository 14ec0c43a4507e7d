#pragma once
// A height field: `resolution` × `resolution` samples spread evenly over `sizeX` × `sizeZ`
// metres, each a fraction of `heightScale`. Sample (x, z) is heights[z * resolution + x]; x
// runs along +X and z along +Z from the terrain's position, which is its (0, 0) corner.
#include <vector>

namespace engine {

struct TerrainData {
  int resolution = 0;
  std::vector<float> heights;
  float sizeX = 0;
  float sizeZ = 0;
  float heightScale = 1;

  float Height(int x, int z) const { return heights[static_cast<size_t>(z) * resolution + x] * heightScale; }
  float cellX() const { return sizeX / static_cast<float>(resolution - 1); }
  float cellZ() const { return sizeZ / static_cast<float>(resolution - 1); }
};

}  // namespace engine
