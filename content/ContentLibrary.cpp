/*
 * Builds the game's generated assets on first request and keeps them in one library object that
 * later requests read from. The landscape, each species and the props are cached separately, so
 * asking for one does not build the others; the landscape and the animals take their material from
 * one table keyed by shader name. Clear destroys the library, which leaves references and raw
 * pointers handed out earlier dangling, while shared meshes, clips and materials live on with
 * their holders.
 */
#include "content/ContentLibrary.h"

#include "content/animals/AnimalClips.h"
#include "content/landscape/TerrainGenerator.h"
#include "content/props/Effects.h"
#include "content/props/Gun.h"
#include "content/props/HealthPickup.h"
#include "engine/core/Log.h"

namespace content {
namespace {

std::unique_ptr<ContentLibrary>& Instance() {
  static std::unique_ptr<ContentLibrary> library;
  return library;
}

size_t MeshBytes(const engine::Mesh& m) {
  return m.vertices.size() * sizeof(engine::vec3) + m.normals.size() * sizeof(engine::vec3) + m.colors.size() * sizeof(engine::vec4) +
         m.uv.size() * sizeof(engine::vec2) + m.triangles.size() * sizeof(uint32_t);
}

size_t ClipBytes(const engine::AnimationClip& c) {
  size_t n = 0;
  for (const auto& t : c.tracks) n += (t.position.size() + t.scale.size()) * sizeof(engine::Vec3Key) + t.rotation.size() * sizeof(engine::QuatKey);
  return n;
}

}  // namespace

ContentLibrary& ContentLibrary::Get() {
  auto& library = Instance();
  if (!library) library = std::make_unique<ContentLibrary>();
  return *library;
}

void ContentLibrary::Clear() { Instance().reset(); }

engine::MaterialPtr ContentLibrary::SharedMaterial(const std::string& shader) {
  // operator[] inserts a null entry for a new shader name, and the reference lets the next line
  // fill it in place. Holders of one name share one object, so a change to it shows on all of
  // them.
  engine::MaterialPtr& m = materials_[shader];
  if (!m) m = std::make_shared<engine::Material>(shader);
  return m;
}

const LandscapeAssets& ContentLibrary::landscape() {
  if (!landscape_) {
    // The set is filled locally and stored only when complete, so an exception midway leaves
    // landscape_ empty and the next call starts over. Scattering needs the terrain data and
    // merging needs the placements, which fixes the order.
    auto assets = std::make_unique<LandscapeAssets>();
    assets->terrainData = GenerateTerrainData(kLandscapeSeed);
    assets->terrainMeshes = BuildTerrainMeshes(assets->terrainData);
    assets->placements = ScatterVegetation(assets->terrainData, kVegetationSeed);
    assets->vegetation = MergeVegetation(assets->placements);
    assets->groundMaterial = SharedMaterial("LitFlat");
    landscape_ = std::move(assets);
  }
  return *landscape_;
}

const AnimalModel* ContentLibrary::Animal(std::string_view name) {
  auto it = animals_.find(name);
  if (it != animals_.end()) return it->second.get();
  const Species* species = FindSpecies(name);
  // An unknown name is not cached, so asking for it again repeats the species search.
  if (!species) return nullptr;
  auto model = std::make_unique<AnimalModel>();
  model->rig = BuildRig(*species);
  model->clips = BuildClips(model->rig);
  model->material = SharedMaterial("LitFlat");
  return animals_.emplace(std::string(name), std::move(model)).first->second.get();
}

engine::AnimationClipPtr ContentLibrary::Clip(std::string_view species, std::string_view clip) {
  const AnimalModel* model = Animal(species);
  if (!model) return nullptr;
  for (const auto& c : model->clips) {
    if (c->name == clip) return c;
  }
  engine::Log::ErrorOnce("clip-" + std::string(species) + "-" + std::string(clip),
                         "The " + std::string(species) + " has no clip \"" + std::string(clip) + "\"; it plays \"idle\" instead.");
  // The fallback is simply the first clip, so BuildClips must return at least one and put "idle"
  // first for the message to hold.
  return model->clips.front();
}

const PropAssets& ContentLibrary::props() {
  if (!props_) {
    auto p = std::make_unique<PropAssets>();
    p->rifle = BuildRifleMesh();
    p->gunIdle = BuildGunIdleClip();
    p->gunShoot = BuildGunShootClip();
    p->muzzleFlash = BuildMuzzleFlashMesh();
    p->crate = BuildCrateMesh();
    p->fullView = BuildFullViewMesh(false);
    p->bloodVignette = BuildFullViewMesh(true);
    props_ = std::move(p);
  }
  return *props_;
}

void ContentLibrary::GenerateAll() {
  landscape();
  for (const Species& s : AllSpecies()) Animal(s.name);
  props();
}

// Counts only what has been generated so far and generates nothing itself; placements, materials
// and the two gun clips are left out.
size_t ContentLibrary::ApproximateBytes() const {
  size_t n = 0;
  if (landscape_) {
    n += landscape_->terrainData.heights.size() * sizeof(float);
    for (const auto& m : landscape_->terrainMeshes) n += MeshBytes(*m);
    for (const auto& v : landscape_->vegetation) n += MeshBytes(*v.mesh);
  }
  for (const auto& [name, a] : animals_) {
    for (const auto& p : a->rig.parts) n += MeshBytes(*p.mesh);
    for (const auto& c : a->clips) n += ClipBytes(*c);
  }
  if (props_) {
    for (const auto* m : {props_->rifle.get(), props_->muzzleFlash.get(), props_->crate.get(), props_->fullView.get(), props_->bloodVignette.get()}) n += MeshBytes(*m);
  }
  return n;
}

}  // namespace content
