#pragma once
// Implemented by components that occupy space visibly (renderers), so other services (a
// collider sizing itself, culling) can ask for their world-space box without knowing them.
#include "engine/math/Bounds.h"

namespace engine {

class BoundsProvider {
 public:
  virtual ~BoundsProvider() = default;
  virtual Bounds worldBounds() const = 0;
};

}  // namespace engine
