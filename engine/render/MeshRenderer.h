#pragma once
// Draws the mesh of the MeshFilter on its object with its material.
#include "engine/core/Handle.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  const Mesh* drawMesh() const override;
  void PrefetchDrawData() const override;

 private:
  mutable Handle<MeshFilter> filter_;
};

}  // namespace engine
