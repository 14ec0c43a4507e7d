/*
 * Holds a renderer's material, works out its world box and keeps its place in the RenderSystem.
 * The box is built from what the virtual drawMesh and drawMatrix return, and the camera test
 * relies on it. Enabling registers the renderer and disabling removes it, if a RenderSystem is
 * found.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefetch.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Renderer::SetSharedMaterial(MaterialPtr material) {
  sharedMaterial_ = std::move(material);
  ownsMaterial_ = false;
}

Material* Renderer::material() {
  if (!sharedMaterial_) return nullptr;
  if (!ownsMaterial_) {
    // Later calls return this same copy, until SetSharedMaterial clears the flag.
    sharedMaterial_ = std::make_shared<Material>(*sharedMaterial_);
    ownsMaterial_ = true;
  }
  return sharedMaterial_.get();
}

// Counts as owned at once, so material() returns this very object without copying it.
void Renderer::SetMaterial(MaterialPtr material) {
  sharedMaterial_ = std::move(material);
  ownsMaterial_ = true;
}

mat4 Renderer::drawMatrix() const { return transform()->localToWorldMatrix(); }

void Renderer::PrefetchDrawData() const { PrefetchObject(transform()); }

Bounds Renderer::worldBounds() const {
  const Mesh* mesh = drawMesh();
  if (!mesh) return {transform()->position(), vec3(0)};
  const mat4 m = drawMatrix();
  // The box of the transformed box: centre moves, extents through |M|.
  const vec3 center = vec3(m * vec4(mesh->bounds.center, 1));
  // Absolute values keep opposite signs from cancelling: turned 45° about z, extents (1, 1, 0)
  // become about (1.41, 1.41, 0).
  const mat3 a(glm::abs(vec3(m[0])), glm::abs(vec3(m[1])), glm::abs(vec3(m[2])));
  return {center, a * mesh->bounds.extents};
}

bool Renderer::IsVisibleFrom(const Camera& camera) const {
  const mat4 viewProjection = camera.projectionMatrix(camera.aspect()) * camera.viewMatrix();
  return Frustum(viewProjection).Intersects(worldBounds());
}

void Renderer::OnEnable() {
  if (RenderSystem* s = RenderSystem::Find()) s->Register(this);
}

void Renderer::OnDisable() {
  if (RenderSystem* s = RenderSystem::Find()) s->Unregister(this);
}

}  // namespace engine
