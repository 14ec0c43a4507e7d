#pragma once
// Something that adds its own geometry to each frame (the interface, for one): world-space
// items join the transparent pass of every view, overlay items are drawn on top in pixels.
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class RenderContributor {
 public:
  virtual ~RenderContributor() = default;
  // Called once per frame before any view is drawn.
  virtual void PrepareFrame() {}
  virtual void CollectWorld(std::vector<DrawItem>& /*transparent*/) {}
  virtual void CollectOverlay(std::vector<DrawItem>& /*items*/) {}
};

}  // namespace engine
