/*
 * Poses generated subjects in one offscreen scene, photographs them one at a time and pastes the
 * shots into a single sheet. RenderGallery first builds the landscape and all subjects, recording
 * a Tile with label, clip and camera view for each picture. After one warm-up frame it goes
 * through the tiles in order: pose, aim, render, read back, blit. The legend is gathered in the
 * same loop, so its order matches the sheet.
 */
#include "content/gallery/Gallery.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "content/ContentLibrary.h"
#include "content/MeshBuilder.h"
#include "content/animals/AnimalFactory.h"
#include "content/animals/Bestiary.h"
#include "content/gallery/OffscreenStage.h"
#include "content/landscape/Landscape.h"
#include "content/props/Gun.h"
#include "content/props/HealthPickup.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

namespace content {
namespace {

constexpr int kTileWidth = 320, kTileHeight = 240, kColumns = 6;
// Subjects stand far from the landscape, each on its own patch of ground.
constexpr float kStudioX = 2000, kStudioSpacing = 40;

struct Tile {
  std::string label;
  engine::GameObject* subject;
  std::string clip;   // empty: no animation
  float clipTime;     // fraction of the clip
  vec3 eye, target;
  int span = 1;       // tiles wide
};

engine::Bounds WorldBounds(engine::GameObject* o) {
  std::vector<engine::Renderer*> renderers;
  o->GetComponentsInChildren<engine::Renderer>(renderers, true);
  engine::Bounds b{o->transform()->position(), vec3(0)};
  // The first box replaces the placeholder instead of growing it, so the subject's origin does not
  // stretch the result. With no renderers, the zero-size box at that origin is returned.
  bool first = true;
  for (engine::Renderer* r : renderers) {
    const engine::Bounds rb = r->worldBounds();
    if (first) {
      b = rb;
      first = false;
    } else {
      b.Encapsulate(rb.min());
      b.Encapsulate(rb.max());
    }
  }
  return b;
}

void Ground(const vec3& centre, float size) {
  MeshBuilder b;
  b.Frustum(Place(centre - vec3(0, 0.05f, 0)), 12, size, size, 0.05f, [](const vec3& c, const vec3&) { return Jitter(Rgb(120, 170, 74), c, 0.06f); });
  engine::GameObject* o = engine::GameObject::Create("Ground");
  o->AddComponent<engine::MeshFilter>()->mesh = b.Build("Ground");
  o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(ContentLibrary::Get().SharedMaterial("LitFlat"));
}

// Freezes the subject at a fraction of its clip. A tile without a clip, or a subject without an
// Animation, is left as it stands.
void PoseSubject(const Tile& tile) {
  if (tile.clip.empty()) return;
  auto* animation = tile.subject->GetComponentInChildren<engine::Animation>(true);
  if (!animation) return;
  animation->Play(tile.clip);
  if (engine::AnimationState* state = animation->GetState(tile.clip)) {
    // For a clip of 2 seconds, a clipTime of 0.3 means 0.6 s; speed 0 then holds that moment while
    // the engine steps.
    state->time = state->length() * tile.clipTime;
    state->speed = 0;
  }
  // The caller measures the subject's bounds before the next frame, so the pose has to be applied
  // now.
  animation->Sample();
}

void Blit(const engine::Texture& frame, engine::Texture& sheet, int x0, int y0) {
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      vec4 c = frame.GetPixel(x, y);
      // Whatever alpha the renderer left behind is dropped, so the sheet stays opaque.
      c.a = 1;
      sheet.SetPixel(x0 + x, y0 + y, c);
    }
  }
}

}  // namespace

bool RenderGallery(const std::string& path) {
  OffscreenStage stage(kTileWidth, kTileHeight);
  // The stage has already logged the reason, and nothing has been built yet.
  if (!stage.ok()) return false;
  BuildLandscape(stage.engine().activeScene());

  std::vector<Tile> tiles;
  int slot = 0;
  // Each call takes a fresh place along x: 2000, 2040, 2080 and so on.
  auto studio = [&]() { return vec3(kStudioX + kStudioSpacing * static_cast<float>(slot++), 0, 0); };
  for (const Species& s : AllSpecies()) {
    for (const char* clip : {"idle", "run"}) {
      const vec3 at = studio();
      Ground(at, 40);
      engine::GameObject* animal = CreateAnimal(s.name, at, 0);
      // A zero eye means that the view is worked out later, from the bounds of the posed animal.
      tiles.push_back({s.displayName + (std::string(clip) == "idle" ? "" : " (run)"), animal, clip, std::string(clip) == "idle" ? 0.3f : 0.35f, vec3(0), vec3(0)});
    }
  }
  // A few more clips: the hunt's bite and fall, and the free-roam idle variations.
  for (const auto& [species, clip, time] : {std::tuple{"wolf", "runBite", 0.2f}, std::tuple{"wolf", "death", 1.0f},
                                            std::tuple{"cow", "graze", 0.5f}, std::tuple{"deer", "sleep", 0.2f}}) {
    const vec3 at = studio();
    Ground(at, 40);
    engine::GameObject* animal = CreateAnimal(species, at, 0);
    // The label is read straight from the lookup, so these species names must exist in the
    // bestiary.
    tiles.push_back({FindSpecies(species)->displayName + " (" + clip + ")", animal, clip, time, vec3(0), vec3(0)});
  }
  {
    const vec3 at = studio();
    engine::GameObject* holder = engine::GameObject::Create("GunStand");
    holder->transform()->SetPosition(at + vec3(0, 1, 0));
    engine::GameObject* gun = CreateGun(holder->transform());
    tiles.push_back({"Gun", gun, "Idle", 0, at + vec3(1.25f, 1.3f, 0.45f), at + vec3(0, 1.0f, 0.16f)});
  }
  {
    const vec3 at = studio();
    Ground(at, 3);
    engine::GameObject* crate = CreateHealthPickup();
    crate->transform()->SetPosition(at);
    tiles.push_back({"Health pickup", crate, "", 0, at + vec3(2.2f, 1.8f, -2.6f), at + vec3(0, 0.9f, 0)});
  }
  // A tile without a subject needs an empty clip: PoseSubject returns on that before it touches
  // the pointer.
  tiles.push_back({"Landscape", nullptr, "", 0, vec3(-60, 24, -95), vec3(20, 0, 30), 2});
  tiles.push_back({"Farm meadow", nullptr, "", 0, vec3(20, 14, 10), vec3(62, 2, 58), 2});

  // The 2 stands for the extra column of each double-width tile, and the rest rounds up: 30 tiles
  // fill 32 cells, and 37 / 6 gives 6 rows.
  const int rows = (static_cast<int>(tiles.size()) + 2 + kColumns - 1) / kColumns;
  engine::Texture sheet(kTileWidth * kColumns, kTileHeight * rows, vec4(0.1f, 0.1f, 0.1f, 1));
  engine::Texture frame;
  std::string legend;
  int cell = 0;
  stage.Frame();  // uploads and first poses
  for (const Tile& tile : tiles) {
    PoseSubject(tile);
    vec3 eye = tile.eye, target = tile.target;
    if (tile.subject && eye == vec3(0)) {
      // Animals: a three-quarter front view framing their bounds.
      const engine::Bounds b = WorldBounds(tile.subject);
      target = b.center;
      // The distance grows with the size of the box, so small and large animals fill a similar
      // share of the tile: extents of length 2 put the camera 4.5 units away.
      eye = b.center + glm::normalize(vec3(1.6f, 0.55f, 1.3f)) * (glm::length(b.extents) * 2.1f + 0.3f);
    }
    stage.Resize(kTileWidth * tile.span, kTileHeight);
    stage.camera()->transform()->SetPosition(eye);
    stage.camera()->transform()->LookAt(target);
    stage.camera()->fieldOfView = 40;
    stage.SetCaption(tile.label);
    // A wide tile that would cross the right edge starts the next row instead: at cell 11, column
    // 5 + 2 exceeds 6, so the cell becomes 12.
    if (cell % kColumns + tile.span > kColumns) cell += kColumns - cell % kColumns;
    // A step of zero seconds draws without advancing time, so the scene does not drift from tile
    // to tile.
    if (!stage.Frame(&frame, 0.0)) {
      engine::Log::Error("The gallery could not read back its frame.");
      return false;
    }
    const int column = cell % kColumns, row = cell / kColumns;
    // The sheet's y runs upwards while rows count from the top: with 6 rows, row 0 starts at y =
    // 1200 and row 5 at 0.
    Blit(frame, sheet, column * kTileWidth, (rows - 1 - row) * kTileHeight);
    legend += (legend.empty() ? "" : ", ") + tile.label;
    cell += tile.span;
  }
  engine::Log::Info("Gallery tiles, left to right and top to bottom: " + legend + ".");
  return engine::Screenshot::Save(sheet, path);
}

}  // namespace content
