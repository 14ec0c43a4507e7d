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
  t->SetData(TerrainData::Sampled(257, 256, 20, [](int x, int z) {
    return 0.5f + 0.25f * std::sin(x * 0.04f) * std::cos(z * 0.03f) + 0.05f * std::sin(x * 0.3f + z * 0.2f);
  }));
  o->AddComponent<TerrainCollider>();
  return t;
}

}  // namespace engine::bench
