#pragma once
// A headless engine with a physics world, and builders for the objects the tests collide.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"

namespace engine::testing {

struct PhysicsScene {
  Engine engine;
  PhysicsWorld* world = engine.AddSystem<PhysicsWorld>();

  static GameObject* Object(const std::string& name, const vec3& position, int layer = 0) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetPosition(position);
    o->SetLayer(layer);
    return o;
  }
  static SphereCollider* Sphere(const std::string& name, const vec3& position, float radius, bool trigger = false) {
    auto* c = Object(name, position)->AddComponent<SphereCollider>([&](SphereCollider& s) { s.SetRadius(radius); });
    c->SetIsTrigger(trigger);
    return c;
  }
  static BoxCollider* Box(const std::string& name, const vec3& position, const vec3& size) {
    return Object(name, position)->AddComponent<BoxCollider>([&](BoxCollider& b) { b.SetSize(size); });
  }
  // A field of `resolution`² samples over size × size metres with heights from `height(x, z)`
  // in metres (local coordinates).
  template <typename Fn>
  static Terrain* MakeTerrain(const vec3& position, float size, int resolution, Fn height, float scale = 100) {
    GameObject* o = Object("Terrain", position);
    o->SetTag("Terrain");
    auto* terrain = o->AddComponent<Terrain>();
    const float cell = size / (resolution - 1);
    terrain->SetData(TerrainData::Sampled(resolution, size, scale,
                                          [&](int x, int z) { return height(x * cell, z * cell) / scale; }));
    o->AddComponent<TerrainCollider>();
    return terrain;
  }
};

// Writes every trigger call its object receives, as "Enter:other".
class TriggerLog final : public Behaviour {
 public:
  std::vector<std::string> calls;
  void OnTriggerEnter(Collider& other) override { calls.push_back("Enter:" + other.name()); }
  void OnTriggerStay(Collider& other) override { calls.push_back("Stay:" + other.name()); }
  void OnTriggerExit(Collider& other) override { calls.push_back("Exit:" + other.name()); }
};

}  // namespace engine::testing
