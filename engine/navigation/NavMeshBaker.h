#pragma once
// Bakes the walkable mesh of a terrain with obstacle footprints cut out, tile by tile on
// worker threads (the frame loop waits for the result).
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshData.h"

namespace engine {

class Terrain;

class NavMeshBaker {
 public:
  // Null when nothing is walkable or the settings are unusable (logged).
  static std::shared_ptr<const NavMeshData> Bake(const Terrain& terrain, const std::vector<Bounds>& obstacles,
                                                 const NavMeshBuildSettings& settings);
  // Identifies the inputs, so a cached bake is reused only for the same terrain and obstacles.
  static uint64_t HashInputs(const Terrain& terrain, const std::vector<Bounds>& obstacles,
                             const NavMeshBuildSettings& settings);
};

}  // namespace engine
