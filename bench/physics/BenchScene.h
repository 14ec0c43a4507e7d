#pragma once
// The landscape every physics and navigation benchmark runs on: 256 × 256 m of rolling hills,
// one sample per metre.
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"

namespace engine::bench {

inline Terrain* MakeHills() {
  GameObject* o = GameObject::Create("Terrain");
  auto* t = o->AddComponent<Terrain>();
  TerrainData d;
  d.resolution = 257;
  d.sizeX = d.sizeZ = 256;
  d.heightScale = 20;
  d.heights.resize(257 * 257);
  for (int z = 0; z < 257; ++z) {
    for (int x = 0; x < 257; ++x) {
      d.heights[z * 257 + x] = 0.5f + 0.25f * std::sin(x * 0.04f) * std::cos(z * 0.03f) + 0.05f * std::sin(x * 0.3f + z * 0.2f);
    }
  }
  t->SetData(std::move(d));
  o->AddComponent<TerrainCollider>();
  return t;
}

}  // namespace engine::bench
