#pragma once
// A baked walkable mesh as plain bytes: Detour tiles and the grid they sit on. Cheap to keep
// and to load again, so a scene loaded twice bakes once.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct NavMeshData {
  vec3 origin{0};
  float tileSize = 0;  // metres
  int maxTiles = 0;
  int maxPolys = 0;  // per tile
  std::vector<std::vector<unsigned char>> tiles;
  uint64_t inputHash = 0;  // of what it was baked from
};

}  // namespace engine
