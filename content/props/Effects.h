#pragma once
// Hit and view effects: the blood impact at a hit point, the full-view fade and blood overlays
// (materials with "_Color", parented to a camera), and the gaze reticle's material.
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content {

// A burst of dark red droplets that spray back from the hit and fall; not playing at first.
engine::GameObject* CreateBloodImpact(engine::Transform* parent = nullptr);

// Quads just in front of `camera`, drawn over everything. The fade starts opaque black, the
// blood overlay fully transparent red (its alpha is what the HUD animates).
engine::GameObject* CreateFadeOverlay(engine::Transform* camera);
engine::GameObject* CreateBloodOverlay(engine::Transform* camera);

// The reticle's ring material: shader "Reticle", red, at 20 m with the idle diameters.
engine::MaterialPtr CreateReticleMaterial();

engine::MeshPtr BuildFullViewMesh(bool vignette);

}  // namespace content
