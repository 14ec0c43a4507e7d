#pragma once
// The health pickup: a white first-aid crate with red crosses, hanging under a small parachute
// (it falls slowly until taken), lit by a soft red light, with a box collider for the gaze.
// The root is tagged "Health"; the scene builder adds the pickup behaviour.
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

namespace content {

engine::MeshPtr BuildCrateMesh();
engine::GameObject* CreateHealthPickup(engine::Transform* parent = nullptr);

}  // namespace content
