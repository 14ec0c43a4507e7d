/*
 * Supplies the current mesh of the MeshFilter beside it, caching the filter but not the mesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefetch.h"

namespace engine {

const Mesh* MeshRenderer::drawMesh() const {
  MeshFilter* filter = filter_.Get();
  if (!filter) {
    filter = GetComponent<MeshFilter>();
    filter_ = filter;
  }
  return filter && filter->mesh ? filter->mesh.get() : nullptr;
}

void MeshRenderer::PrefetchDrawData() const {
  Renderer::PrefetchDrawData();
  // Reads only the cached handle, which stays empty until drawMesh() first finds a filter.
  PrefetchObject(filter_.Get());
}

}  // namespace engine
