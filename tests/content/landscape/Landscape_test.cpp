/*
 * Checks the generated landscape first as data and then as scene objects. Most tests read the one
 * shared set of assets, so they must leave it unchanged, while the determinism tests generate
 * fresh results from seeds of their own. The height grid ties the parts together: the render mesh
 * must lie on it, and the surface functions derived from it must agree with physics raycasts and
 * with the height each plant stands at. The tests that need a scene create a local engine and add
 * the physics world before any terrain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "content/ContentLibrary.h"
#include "content/landscape/Landscape.h"
#include "content/landscape/TerrainGenerator.h"
#include "content/landscape/Vegetation.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace content {
namespace {

using L = TerrainLayout;

const LandscapeAssets& Assets() { return ContentLibrary::Get().landscape(); }

TEST(Terrain, FieldCoversTheMapWithItsLayout) {
  const engine::TerrainData& d = Assets().terrainData;
  EXPECT_EQ(d.resolution, L::kResolution);
  EXPECT_EQ(d.sizeX, 256);
  EXPECT_EQ(d.sizeZ, 256);
  for (float h : d.heights) {
    ASSERT_GE(h, 0.0f);
    ASSERT_LE(h, 1.0f);
  }
}

// Samples a disc of the surface: lowest and highest height, steepest slope (1 - normal.y).
struct Relief {
  // The extremes start the wrong way round so that the first sample replaces both.
  float low = 1e9f, high = -1e9f, steepest = 0;
};
// Steps over a square grid every 1.5 m and skips the corners outside the circle, so a bump
// narrower than the step can be missed. The second component of a vec2 is world z throughout.
Relief ReliefOf(vec2 centre, float radius) {
  Relief r;
  for (float z = -radius; z <= radius; z += 1.5f) {
    for (float x = -radius; x <= radius; x += 1.5f) {
      if (x * x + z * z > radius * radius) continue;
      const vec2 p = centre + vec2(x, z);
      const float h = SurfaceHeight(Assets().terrainData, p.x, p.y);
      r.low = std::min(r.low, h);
      r.high = std::max(r.high, h);
      r.steepest = std::max(r.steepest, 1 - SurfaceNormal(Assets().terrainData, p.x, p.y).y);
    }
  }
  return r;
}

TEST(Terrain, PlayAreaIsGentleTheMeadowFlatAndTheEdgeHighAndRocky) {
  const Relief play = ReliefOf(vec2(0), 30);
  EXPECT_LT(play.high - play.low, 4.0f);
  // A slope of 0.08 means a normal.y of 0.92, about 23 degrees from level. The 0.3 asked of the
  // rim below is about 46 degrees.
  EXPECT_LT(play.steepest, 0.08f);
  const Relief meadow = ReliefOf(L::kMeadowCentre, L::kMeadowRadius - 2);
  EXPECT_LT(meadow.high - meadow.low, 1.5f);
  float edgeHeight = 0, steepest = 0;
  int n = 0;
  // Each step adds the mean of one point on each of the four sides, so n counts the 23 steps and
  // not the 92 points.
  for (float t = -110; t <= 110; t += 10, ++n) {
    for (const vec2& p : {vec2(t, -124), vec2(t, 124), vec2(-124, t), vec2(124, t)}) {
      edgeHeight += SurfaceHeight(Assets().terrainData, p.x, p.y) / 4;
      // The slope towards the rim, a few metres in.
      for (float inset : {6.0f, 12.0f, 18.0f, 24.0f}) {
        // Moves the point inwards only along the axis that lies on the rim: (50, -124) with an
        // inset of 6 becomes (50, -118). As t stays within 110, the 120 threshold never picks the
        // other axis.
        const vec2 q = p - glm::sign(p) * vec2(std::abs(p.x) > 120 ? inset : 0, std::abs(p.y) > 120 ? inset : 0);
        steepest = std::max(steepest, 1 - SurfaceNormal(Assets().terrainData, q.x, q.y).y);
      }
    }
  }
  EXPECT_GT(edgeHeight / static_cast<float>(n), play.high + 12);
  EXPECT_GT(steepest, 0.3f);
}

TEST(Terrain, RenderMeshLiesOnTheHeightField) {
  const engine::TerrainData& d = Assets().terrainData;
  size_t triangles = 0;
  for (const auto& mesh : Assets().terrainMeshes) {
    ASSERT_TRUE(mesh->IsValid());
    for (const vec3& v : mesh->vertices) {
      // Mesh vertices are measured from the corner of the field, so dividing by the cell size
      // gives grid indices directly. They must be whole numbers, or the vertex would lie between
      // height samples.
      const float fx = v.x / d.cellX(), fz = v.z / d.cellZ();
      const int x = static_cast<int>(std::lround(fx)), z = static_cast<int>(std::lround(fz));
      ASSERT_NEAR(fx, static_cast<float>(x), 1e-3f);
      ASSERT_NEAR(fz, static_cast<float>(z), 1e-3f);
      ASSERT_FLOAT_EQ(v.y, d.Height(x, z));
    }
    // Faces point up (wound clockwise seen from above).
    for (size_t i = 0; i < mesh->triangles.size(); i += 3) {
      // The cross product points up for this winding: a = (0, 0, 0), b = (0, 0, 1), c = (1, 0, 0)
      // gives (0, 1, 0). Swapping two corners would turn the face downwards.
      const vec3 a = mesh->vertices[mesh->triangles[i]], b = mesh->vertices[mesh->triangles[i + 1]], c = mesh->vertices[mesh->triangles[i + 2]];
      ASSERT_GT(glm::cross(b - a, c - a).y, 0.0f);
    }
    triangles += mesh->triangles.size() / 3;
  }
  // Two triangles for each grid cell, summed over all the pieces, so a strip left out or drawn
  // twice where pieces meet changes the total. Five samples a side would make 4 × 4 cells and 32
  // triangles.
  EXPECT_EQ(triangles, static_cast<size_t>(2 * (d.resolution - 1) * (d.resolution - 1)));
}

TEST(Terrain, SurfaceHeightMatchesThePhysicsTerrainsTriangles) {
  engine::Engine engine;
  engine.AddSystem<engine::PhysicsWorld>();
  engine::GameObject* o = engine::GameObject::Create("Terrain");
  // The terrain data starts at a corner, while SurfaceHeight takes world positions, so the object
  // has to stand at the layout's origin for the two to line up.
  o->transform()->SetPosition(L::kOrigin);
  auto* terrain = o->AddComponent<engine::Terrain>();
  terrain->SetData(Assets().terrainData);
  engine::RandomStream r(3);
  for (int i = 0; i < 200; ++i) {
    const vec2 p(r.Range(-127.0f, 127.0f), r.Range(-127.0f, 127.0f));
    float distance = 0;
    vec3 normal;
    // The ray falls straight down from height 100, so a hit after 88 m means ground at 12. Random
    // points land inside the cells, where a smooth blend of four corners would differ from the two
    // flat triangles physics uses.
    ASSERT_TRUE(terrain->Raycast(vec3(p.x, 100, p.y), vec3(0, -1, 0), 200, distance, normal));
    EXPECT_NEAR(100 - distance, SurfaceHeight(Assets().terrainData, p.x, p.y), 2e-3f) << p.x << ", " << p.y;
    EXPECT_NEAR(glm::dot(normal, SurfaceNormal(Assets().terrainData, p.x, p.y)), 1.0f, 1e-3f);
  }
}

TEST(Terrain, GenerationIsDeterministicPerSeed) {
  const auto a = GenerateTerrainData(7), b = GenerateTerrainData(7), c = GenerateTerrainData(8);
  ASSERT_EQ(a.heights.size(), b.heights.size());
  // The bytes are compared, so even a difference in the last bit fails. The size check comes first
  // to keep the comparison inside both arrays.
  EXPECT_EQ(std::memcmp(a.heights.data(), b.heights.data(), a.heights.size() * sizeof(float)), 0);
  EXPECT_NE(std::memcmp(a.heights.data(), c.heights.data(), a.heights.size() * sizeof(float)), 0);
}

struct ClampCase {
  vec2 in;
  vec2 out;
};

TEST(Terrain, ClampInsideKeepsPointsOnTheField) {
  const ClampCase cases[] = {
      {{0, 0}, {0, 0}},           {{500, 0}, {125, 0}},           {{-900, -900}, {-125, -125}},
      {{40, 300}, {40, 125}},     {{NAN, 10}, {0, 10}},           {{INFINITY, -INFINITY}, {0, 0}},
  };
  for (const ClampCase& c : cases) {
    // A margin of 3 inside the half-width of 128 gives the limit of 125. Each axis is treated
    // alone, and one that is not finite goes to 0 instead of the nearest edge, so (NaN, 10) keeps
    // its 10.
    const vec2 got = ClampInside(c.in, 3);
    EXPECT_EQ(got, c.out) << c.in.x << ", " << c.in.y;
  }
}

TEST(Vegetation, EverythingStandsOnTheFieldAndNothingGrowsInsideTheFence) {
  const auto& placements = Assets().placements;
  // Count comes after the real kinds, so it sizes the array and each kind indexes its own slot.
  int counts[static_cast<int>(PlantKind::Count)] = {};
  for (const Placement& p : placements) {
    ++counts[static_cast<int>(p.kind)];
    ASSERT_LE(std::abs(p.position.x), 125.0f);
    ASSERT_LE(std::abs(p.position.z), 125.0f);
    ASSERT_NEAR(p.position.y, SurfaceHeight(Assets().terrainData, p.position.x, p.position.z), 1e-4f);
    // Distance on the ground plane, with height left out.
    const float meadow = glm::distance(vec2(p.position.x, p.position.z), L::kMeadowCentre);
    const bool tall = p.kind == PlantKind::Pine || p.kind == PlantKind::Oak || p.kind == PlantKind::Birch;
    if (tall) {
      EXPECT_GT(meadow, L::kMeadowRadius + 2) << "a tree in the meadow";
    }
  }
  for (PlantKind k : {PlantKind::Pine, PlantKind::Oak, PlantKind::Birch}) EXPECT_GT(counts[static_cast<int>(k)], 20);
  EXPECT_GT(counts[static_cast<int>(PlantKind::Bush)], 50);
  EXPECT_GT(counts[static_cast<int>(PlantKind::Rock)], 40);
  EXPECT_GT(counts[static_cast<int>(PlantKind::Grass)], 500);
  EXPECT_GT(counts[static_cast<int>(PlantKind::FencePost)], 40);
}

TEST(Vegetation, ScatterIsDeterministicPerSeed) {
  const auto a = ScatterVegetation(Assets().terrainData, 11), b = ScatterVegetation(Assets().terrainData, 11);
  const auto c = ScatterVegetation(Assets().terrainData, 12);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    ASSERT_EQ(a[i].position, b[i].position);
    ASSERT_EQ(a[i].kind, b[i].kind);
  }
  // The order of the list matters here: another seed must change either the number of plants or
  // where the first one stands.
  EXPECT_FALSE(a.size() == c.size() && a.front().position == c.front().position);
}

TEST(Vegetation, MergedMeshesSwayFromTheirRootsInAFewDrawCalls) {
  const auto& merged = Assets().vegetation;
  EXPECT_LE(merged.size(), 4u * 64u);
  int triangles = 0;  // all of it seen from close by, at full detail
  for (const VegetationMesh& v : merged) {
    ASSERT_TRUE(v.mesh->IsValid());
    // Near and far meshes of the same plants are not drawn at the same distance, so adding both
    // would count the plants twice. Those that start at 0 are the ones seen close by.
    if (v.minDistance == 0) triangles += v.mesh->triangleCount();
    const bool sways = v.shader != "LitFlat";
    // The y of a texture coordinate holds how far a vertex sways, so a mesh with the plain shader
    // carries no coordinates at all.
    EXPECT_EQ(!v.mesh->uv.empty(), sways) << v.mesh->name;
    float lowest = 1e9f, highest = 0;
    for (const vec2& uv : v.mesh->uv) {
      lowest = std::min(lowest, uv.y);
      highest = std::max(highest, uv.y);
    }
    if (sways) {
      EXPECT_EQ(lowest, 0.0f) << v.mesh->name;  // roots stay put
      EXPECT_GT(highest, 0.05f) << v.mesh->name;
      EXPECT_LT(highest, 0.5f) << v.mesh->name;  // at most half a metre per unit of wind
    }
  }
  EXPECT_LT(triangles, 80000);  // the draw benchmark holds 30 frames a second on two cores with this
}

// Levels of detail: every plant is drawn at one level at every distance, the far one with
// fewer faces; grass stops where a tuft is a few pixels; rocks and the fence never change.
TEST(Vegetation, FarPlantsHaveFewerFacesAndTheLevelsMeetWithoutAGap) {
  // Cutting the band off the end of the name gives both levels of one area the same key. The
  // pointers refer to the shared assets, which outlive the map.
  std::map<std::string, std::vector<const VegetationMesh*>> byArea;  // area and shader
  for (const VegetationMesh& v : Assets().vegetation) {
    std::string key = v.mesh->name;
    for (const char* band : {"Near", "Far"}) {
      if (key.ends_with(band)) key.resize(key.size() - std::strlen(band));
    }
    byArea[key].push_back(&v);
  }
  int farTriangles = 0, nearTriangles = 0;
  for (const auto& [key, meshes] : byArea) {
    if (key.starts_with("Grass")) {
      ASSERT_EQ(meshes.size(), 1u) << key;
      EXPECT_EQ(meshes[0]->minDistance, 0);
      EXPECT_GT(meshes[0]->maxDistance, 30);
      EXPECT_LT(meshes[0]->maxDistance, 70);  // before the fog starts
    } else if (meshes.size() == 1) {
      // A group with a single mesh has no second level to take over, so it must cover every
      // distance by itself.
      EXPECT_EQ(meshes[0]->minDistance, 0) << key;
      EXPECT_EQ(meshes[0]->maxDistance, kNoLimit) << key;
    } else {
      ASSERT_EQ(meshes.size(), 2u) << key;
      // The order of the two levels in the list is not relied on: the near one is whichever starts
      // at 0.
      const VegetationMesh* nearMesh = meshes[0]->minDistance == 0 ? meshes[0] : meshes[1];
      const VegetationMesh* farMesh = nearMesh == meshes[0] ? meshes[1] : meshes[0];
      // Exact equality matters: a smaller limit would leave a band where the plants vanish, a
      // larger one a band where both levels are drawn.
      EXPECT_EQ(nearMesh->maxDistance, farMesh->minDistance) << key;
      EXPECT_EQ(farMesh->maxDistance, kNoLimit) << key;
      EXPECT_LT(farMesh->mesh->triangleCount(), nearMesh->mesh->triangleCount()) << key;
      // The same plants: the far crowns stand where the near ones do.
      EXPECT_NEAR(glm::distance(farMesh->mesh->bounds.center, nearMesh->mesh->bounds.center), 0, 0.5f) << key;
      farTriangles += farMesh->mesh->triangleCount();
      nearTriangles += nearMesh->mesh->triangleCount();
    }
  }
  EXPECT_GT(nearTriangles, 0);
  // Multiplying before dividing keeps the integer arithmetic meaningful, as 6 / 10 alone would be
  // 0. With 1000 near triangles the far ones must number fewer than 600.
  EXPECT_LT(farTriangles, nearTriangles * 6 / 10);
}

TEST(Landscape, BuildsATaggedTerrainWithColliderSunAndFog) {
  engine::Engine engine;
  engine.AddSystem<engine::PhysicsWorld>();
  const LandscapeObjects objects = BuildLandscape(engine.activeScene());
  ASSERT_NE(objects.terrain, nullptr);
  EXPECT_TRUE(objects.terrain->CompareTag("Terrain"));
  EXPECT_EQ(engine::Terrain::activeTerrain(), objects.terrain->GetComponent<engine::Terrain>());
  // The layout's y goes into world z. The height given in the query is 0, and the result must
  // still be the ground's own height.
  EXPECT_NEAR(engine::Terrain::activeTerrain()->SampleHeight(vec3(L::kMeadowCentre.x, 0, L::kMeadowCentre.y)),
              SurfaceHeight(Assets().terrainData, L::kMeadowCentre.x, L::kMeadowCentre.y), 0.05f);
  std::vector<engine::MeshRenderer*> renderers;
  objects.vegetation->GetComponentsInChildren(renderers);
  // One renderer for each merged mesh, so no mesh is dropped on the way into the scene.
  EXPECT_EQ(renderers.size(), Assets().vegetation.size());
  auto* sun = objects.sun->GetComponent<engine::Light>();
  ASSERT_NE(sun, nullptr);
  EXPECT_EQ(sun->type, engine::LightType::Directional);
  // For a unit vector this means the light falls at more than 30 degrees below the horizon.
  EXPECT_LT(sun->transform()->forward().y, -0.5f);
  EXPECT_TRUE(engine::RenderSettings::fog);
  EXPECT_GT(engine::RenderSettings::fogEndDistance, engine::RenderSettings::fogStartDistance);
}

}  // namespace
}  // namespace content
