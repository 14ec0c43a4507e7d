#pragma once
// Marks an object whose solid colliders (on it and its children) the walkable mesh goes
// around: the bake leaves their ground footprint out of the mesh.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"

namespace engine {

class NavMeshObstacle final : public Component {
 public:
  // World boxes of the solid colliders.
  std::vector<Bounds> Footprints() const;
};

}  // namespace engine
