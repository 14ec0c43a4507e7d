#pragma once
// Base of everything drawn in the 3D pass. A renderer has a shared material, or its own copy
// once `material()` is asked for, a sorting order (higher draws later among transparent
// objects), and a world box for culling and for colliders. A renderer with a draw-distance
// range is drawn only while the nearest point of its box lies within it: levels of detail
// (a near mesh up to a distance, a simpler one beyond) and small things left out far away.
#include "engine/core/Behaviour.h"
#include "engine/core/BoundsProvider.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Camera;

class Renderer : public Behaviour, public BoundsProvider {
 public:
  int sortingOrder = 0;
  // Drawn while the camera's distance to the box is in [minDrawDistance, maxDrawDistance).
  float minDrawDistance = 0;
  float maxDrawDistance = 1e30f;

  const MaterialPtr& sharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(MaterialPtr material);
  // This renderer's own material: copied from the shared one the first time (changes then
  // show on this renderer only). Null when there is no material.
  Material* material();
  void SetMaterial(MaterialPtr material);

  // Drawn by some camera in the last rendered frame (true until the first frame is drawn).
  bool isVisible() const { return visible_; }
  // Whether the camera's view contains this renderer's box now.
  bool IsVisibleFrom(const Camera& camera) const;

  Bounds worldBounds() const override;

  // What to draw: the mesh in object space, or null for nothing this frame.
  virtual const Mesh* drawMesh() const = 0;
  // Object space to world; world-space geometry (particles) returns identity.
  virtual mat4 drawMatrix() const;
  // Starts fetching what drawMesh and drawMatrix read (the renderer itself already fetched).
  virtual void PrefetchDrawData() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  MaterialPtr sharedMaterial_;
  bool ownsMaterial_ = false;
  bool visible_ = true;
  int registeredAt_ = -1;  // index in the render system's list while registered
};

}  // namespace engine
