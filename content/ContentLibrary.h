#pragma once
// Every generated asset of the game, made from fixed seeds the first time it is asked for and
// kept for the rest of the run, so scenes share one copy: the landscape, the animals (rig
// meshes and clips per species) and the props (gun, flash, pickup, overlays, reticle).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/animals/AnimalRig.h"
#include "content/landscape/Vegetation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/physics/TerrainData.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content {

inline constexpr uint32_t kLandscapeSeed = 0xFA0A1A;
inline constexpr uint32_t kVegetationSeed = 0x5EED01;

struct LandscapeAssets {
  engine::TerrainData terrainData;
  std::vector<engine::MeshPtr> terrainMeshes;  // chunks in the field's own space
  std::vector<Placement> placements;
  std::vector<VegetationMesh> vegetation;      // world space
  engine::MaterialPtr groundMaterial;
};

struct AnimalModel {
  AnimalRig rig;
  std::vector<engine::AnimationClipPtr> clips;
  engine::MaterialPtr material;
};

struct PropAssets {
  engine::MeshPtr rifle;
  engine::AnimationClipPtr gunIdle, gunShoot;
  engine::MeshPtr muzzleFlash;
  engine::MeshPtr crate;         // the first-aid crate under its parachute
  engine::MeshPtr fullView;      // a plain quad in front of the view (fades)
  engine::MeshPtr bloodVignette; // the same, clear in the middle and red towards the edges
};

class ContentLibrary {
 public:
  static ContentLibrary& Get();
  // Forgets everything; the next request generates anew (benchmarks, tests).
  static void Clear();

  const LandscapeAssets& landscape();
  // Null (logged once) for an unknown species.
  const AnimalModel* Animal(std::string_view species);
  // The clip of a species; an unknown clip name is logged and answered with the species'
  // "idle", an unknown species with null.
  engine::AnimationClipPtr Clip(std::string_view species, std::string_view clip);
  const PropAssets& props();

  // One material per shader name for static, vertex-coloured geometry.
  engine::MaterialPtr SharedMaterial(const std::string& shader);

  // Generates everything now (loading screens, benchmarks).
  void GenerateAll();
  // Bytes held in meshes and clips, roughly.
  size_t ApproximateBytes() const;

 private:
  std::unique_ptr<LandscapeAssets> landscape_;
  std::map<std::string, std::unique_ptr<AnimalModel>, std::less<>> animals_;
  std::unique_ptr<PropAssets> props_;
  std::map<std::string, engine::MaterialPtr> materials_;
};

}  // namespace content
