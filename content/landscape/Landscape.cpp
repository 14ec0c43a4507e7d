#include "content/landscape/Landscape.h"

#include "content/ContentLibrary.h"
#include "content/landscape/TerrainGenerator.h"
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
  engine::GameObject* o = engine::GameObject::Create(mesh->name, parent);
  o->AddComponent<engine::MeshFilter>()->mesh = mesh;
  auto* renderer = o->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(material);
  return renderer;
}

}  // namespace

void ApplyLandscapeSky() {
  using engine::RenderSettings;
  RenderSettings::skyZenith = vec4(0.33f, 0.55f, 0.86f, 1);
  RenderSettings::skyHorizon = vec4(0.80f, 0.87f, 0.93f, 1);
  RenderSettings::skyGround = vec4(0.55f, 0.60f, 0.50f, 1);
  RenderSettings::ambientLight = vec4(0.46f, 0.48f, 0.52f, 1);
  RenderSettings::fog = true;
  RenderSettings::fogColor = RenderSettings::skyHorizon;
  RenderSettings::fogStartDistance = 70;
  RenderSettings::fogEndDistance = 240;
}

LandscapeObjects BuildLandscape(engine::Scene& scene) {
  const LandscapeAssets& assets = ContentLibrary::Get().landscape();
  LandscapeObjects objects;

  objects.terrain = scene.CreateGameObject("Terrain");
  objects.terrain->SetTag("Terrain");
  objects.terrain->transform()->SetPosition(TerrainLayout::kOrigin);
  objects.terrain->AddComponent<engine::Terrain>()->SetData(assets.terrainData);
  objects.terrain->AddComponent<engine::TerrainCollider>();
  for (const engine::MeshPtr& chunk : assets.terrainMeshes) AddMesh(objects.terrain->transform(), chunk, assets.groundMaterial);

  objects.vegetation = scene.CreateGameObject("Vegetation");
  for (const VegetationMesh& v : assets.vegetation) {
    engine::MeshRenderer* r = AddMesh(objects.vegetation->transform(), v.mesh, ContentLibrary::Get().SharedMaterial(v.shader));
    r->minDrawDistance = v.minDistance;
    r->maxDrawDistance = v.maxDistance;
  }

  objects.sun = scene.CreateGameObject("Sun");
  objects.sun->transform()->SetEulerAngles(vec3(48, -35, 0));
  auto* light = objects.sun->AddComponent<engine::Light>();
  light->type = engine::LightType::Directional;
  light->color = vec4(1.0f, 0.95f, 0.86f, 1);
  light->intensity = 0.85f;

  ApplyLandscapeSky();
  // Until a manager animates the wind, the plants lean in its base direction.
  if (engine::Shader::GetGlobalColor("_Wind") == vec4(0)) engine::Shader::SetGlobalColor("_Wind", kDefaultWind);
  if (engine::Shader::GetGlobalColor("_GrassWind") == vec4(0)) engine::Shader::SetGlobalColor("_GrassWind", kDefaultWind);
  return objects;
}

}  // namespace content
