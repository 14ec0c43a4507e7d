#pragma once
// Puts the generated landscape into a scene: the terrain (height field, collider and its
// render chunks), the merged vegetation, the sun, and the sky and fog settings.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"

namespace content {

struct LandscapeObjects {
  // Terrain, trees and rocks are on the landscape layer (content/Layers.h).
  engine::GameObject* terrain = nullptr;     // tagged "Terrain": Terrain, TerrainCollider, render chunks
  engine::GameObject* vegetation = nullptr;  // merged plants, rocks and fence; colliders of trees and rocks
  engine::GameObject* sun = nullptr;         // the directional light
};

LandscapeObjects BuildLandscape(engine::Scene& scene);

// Sky colours, ambient light and soft fog for the landscape (also set by BuildLandscape).
void ApplyLandscapeSky();

// The default wind of the vegetation, for scenes that do not animate it themselves.
inline constexpr engine::vec4 kDefaultWind{0.85f, 0.075f, 0.4f, 0.5f};

}  // namespace content
