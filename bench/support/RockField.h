#pragma once
// The scene of the renderer's own benchmarks: a 50 × 40 field of low-poly rocks (2,000
// objects, 200k triangles) under a sun, drawn offscreen at a given size.
#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/window/WindowSystem.h"

namespace bench {

// A sphere of 10 slices × 6 stacks: 100 triangles.
inline engine::MeshPtr LowPolySphere() {
  using engine::vec3;
  auto mesh = std::make_shared<engine::Mesh>("Sphere");
  constexpr int kSlices = 10, kStacks = 6;
  for (int s = 0; s <= kStacks; ++s) {
    const float polar = engine::math::kPi * static_cast<float>(s) / kStacks;
    for (int i = 0; i <= kSlices; ++i) {
      const float azimuth = 2 * engine::math::kPi * static_cast<float>(i) / kSlices;
      const vec3 p(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
      mesh->vertices.push_back(p * 0.5f);
      mesh->colors.emplace_back(0.4f + 0.5f * p.y, 0.6f, 0.3f, 1);
    }
  }
  for (int s = 0; s < kStacks; ++s) {
    for (int i = 0; i < kSlices; ++i) {
      const uint32_t a = static_cast<uint32_t>(s * (kSlices + 1) + i), b = a + kSlices + 1;
      if (s != 0) mesh->triangles.insert(mesh->triangles.end(), {a, a + 1, b});
      if (s != kStacks - 1) mesh->triangles.insert(mesh->triangles.end(), {a + 1, b + 1, b});
    }
  }
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

// An offscreen target of `width` × `height` with the GL renderer; null without a GL context.
inline engine::RenderSystem* OpenOffscreenRenderer(engine::Engine& engine, int width, int height) {
  engine::WindowOptions options;
  options.offscreen = true;
  options.width = width;
  options.height = height;
  auto* window = engine.AddSystem<engine::WindowSystem>(options);
  if (!window->hasContext()) return nullptr;
  return engine.AddSystem<engine::RenderSystem>(engine::RenderSystem::CreateGlBackend());
}

// The sun and the field, ahead of a camera at (0, 30, -12) looking down by 50°.
inline void CreateRockField() {
  using namespace engine;
  GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({50, 30, 0});
  const MeshPtr sphere = LowPolySphere();
  auto material = std::make_shared<Material>("LitFlat");
  for (int z = 0; z < 40; ++z) {
    for (int x = 0; x < 50; ++x) {
      GameObject* o = GameObject::Create("Rock");
      o->transform()->SetPosition({(static_cast<float>(x) - 24.5f) * 1.2f, 0, static_cast<float>(z) * 1.2f + 2});
      o->AddComponent<MeshFilter>()->mesh = sphere;
      o->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
  }
}

}  // namespace bench
