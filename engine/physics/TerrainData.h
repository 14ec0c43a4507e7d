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

  // A square field whose sample (x, z) is `fraction(x, z)` of `heightScale`.
  template <typename Fraction>
  static TerrainData Sampled(int resolution, float size, float heightScale, Fraction&& fraction) {
    TerrainData d;
    d.resolution = resolution;
    d.sizeX = d.sizeZ = size;
    d.heightScale = heightScale;
    d.heights.resize(static_cast<size_t>(resolution) * static_cast<size_t>(resolution));
    for (int z = 0; z < resolution; ++z) {
      for (int x = 0; x < resolution; ++x) d.heights[static_cast<size_t>(z) * resolution + x] = fraction(x, z);
    }
    return d;
  }
};

}  // namespace engine
