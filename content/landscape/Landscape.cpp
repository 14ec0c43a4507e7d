/*
 * Assembles the landscape in a scene from assets held by the ContentLibrary, and sets the global
 * sky, light, fog and wind. BuildLandscape makes three root objects, for terrain, vegetation and
 * sun, and hands them back. Visible plants come from the vegetation meshes, while their solid
 * bodies are separate objects made from the placement list, so a change to a plant's shape must be
 * made in both. ApplyLandscapeSky touches only global render settings and can be called by itself.
 */
#include "content/landscape/Landscape.h"

#include "content/ContentLibrary.h"
#include "content/Layers.h"
#include "content/landscape/TerrainGenerator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"

namespace content {
namespace {

using engine::vec3;
using engine::vec4;

// Ground and plants keep the default order: the renderer draws opaque objects near to far, so
// what stands in front is drawn first and spares the pixels behind it.
engine::MeshRenderer* AddMesh(engine::Transform* parent, const engine::MeshPtr& mesh, const engine::MaterialPtr& material) {
  // The object takes its name from the mesh, so `mesh` must not be null. The renderer is returned
  // so that the caller can set draw distances.
  engine::GameObject* o = engine::GameObject::Create(mesh->name, parent);
  o->AddComponent<engine::MeshFilter>()->mesh = mesh;
  auto* renderer = o->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(material);
  return renderer;
}

// Static bodies for what the gaze can rest on: a capsule round each tree's crown and trunk, a
// sphere in each rock. Bushes, grass and the fence stay see-through.
void AddSolidPlants(engine::Transform* parent, const std::vector<Placement>& placements) {
  for (const Placement& p : placements) {
    // Height stays 0 for a rock, and that is what selects the sphere below.
    float radius = 0, height = 0;
    switch (p.kind) {
      case PlantKind::Pine: radius = 1.2f, height = 7.0f; break;
      case PlantKind::Oak: radius = 1.7f, height = 5.6f; break;
      case PlantKind::Birch: radius = 0.9f, height = 5.8f; break;
      case PlantKind::Rock: radius = 0.55f; break;
      // Other kinds skip the rest of the loop body, so no empty object is left in the scene for
      // them.
      default: continue;
    }
    engine::GameObject* o = engine::GameObject::Create("Solid", parent);
    o->SetLayer(kLandscapeLayer);
    o->transform()->SetPosition(p.position);
    if (height > 0) {
      auto* capsule = o->AddComponent<engine::CapsuleCollider>();
      capsule->SetRadius(radius * p.scale);
      capsule->SetHeight(height * p.scale);
      // Raising the centre by half the height stands the capsule on the placed point instead of
      // centring it there: a pine at scale 1.5 is 10.5 high, with its centre at 5.25 and a radius
      // of 1.8.
      capsule->SetCenter(vec3(0, height * p.scale / 2, 0));
    } else {
      auto* sphere = o->AddComponent<engine::SphereCollider>();
      sphere->SetRadius(radius * p.scale);
      // The sphere sits partly below the placed point: at scale 1 it reaches from 0.3 under it to
      // 0.8 above.
      sphere->SetCenter(vec3(0, 0.25f * p.scale, 0));
    }
  }
}

}  // namespace

void ApplyLandscapeSky() {
  using engine::RenderSettings;
  RenderSettings::skyZenith = vec4(0.33f, 0.55f, 0.86f, 1);
  RenderSettings::skyHorizon = vec4(0.80f, 0.87f, 0.93f, 1);
  RenderSettings::skyGround = vec4(0.55f, 0.60f, 0.50f, 1);
  RenderSettings::ambientLight = vec4(0.46f, 0.48f, 0.52f, 1);
  RenderSettings::fog = true;
  // Fog in the horizon's colour lets distant ground melt into the sky, so this must follow the
  // assignment of skyHorizon.
  RenderSettings::fogColor = RenderSettings::skyHorizon;
  RenderSettings::fogStartDistance = 70;
  RenderSettings::fogEndDistance = 240;
}

LandscapeObjects BuildLandscape(engine::Scene& scene) {
  const LandscapeAssets& assets = ContentLibrary::Get().landscape();
  LandscapeObjects objects;

  objects.terrain = scene.CreateGameObject("Terrain");
  objects.terrain->SetTag("Terrain");
  objects.terrain->SetLayer(kLandscapeLayer);
  // The ground meshes are parented to this object, so the drawn terrain and its collider share one
  // origin.
  objects.terrain->transform()->SetPosition(TerrainLayout::kOrigin);
  objects.terrain->AddComponent<engine::Terrain>()->SetData(assets.terrainData);
  // Added after SetData, so the Terrain beside it already holds its heights.
  objects.terrain->AddComponent<engine::TerrainCollider>();
  for (const engine::MeshPtr& chunk : assets.terrainMeshes) AddMesh(objects.terrain->transform(), chunk, assets.groundMaterial);

  objects.vegetation = scene.CreateGameObject("Vegetation");
  for (const VegetationMesh& v : assets.vegetation) {
    engine::MeshRenderer* r = AddMesh(objects.vegetation->transform(), v.mesh, ContentLibrary::Get().SharedMaterial(v.shader));
    // The range belongs to the whole mesh, so all the plants merged into it appear and vanish
    // together.
    r->minDrawDistance = v.minDistance;
    r->maxDrawDistance = v.maxDistance;
  }
  AddSolidPlants(objects.vegetation->transform(), assets.placements);

  objects.sun = scene.CreateGameObject("Sun");
  // A directional light shines the same everywhere, so only its rotation matters and no position
  // is set.
  objects.sun->transform()->SetEulerAngles(vec3(48, -35, 0));
  auto* light = objects.sun->AddComponent<engine::Light>();
  light->type = engine::LightType::Directional;
  light->color = vec4(1.0f, 0.95f, 0.86f, 1);
  light->intensity = 0.85f;

  ApplyLandscapeSky();
  // Until a manager animates the wind, the plants lean in its base direction.
  if (engine::Shader::GetGlobalColor("_Wind") == vec4(0)) engine::Shader::SetGlobalColor("_Wind", kDefaultWind);
  // Each wind is set only while it is still zero, so building the landscape again does not
  // overwrite a wind that is already blowing.
  if (engine::Shader::GetGlobalColor("_GrassWind") == vec4(0)) engine::Shader::SetGlobalColor("_GrassWind", kDefaultWind);
  return objects;
}

}  // namespace content
