/*
 * Bakes a terrain and box obstacles into Detour tiles. Bake checks the settings, derives a grid
 * and a shared Recast configuration, and lets worker threads draw tile numbers from one counter.
 * For each tile BakeTile voxelises the terrain triangles, cuts out the obstacles, shrinks the
 * walkable area by the agent radius and turns what is left into polygons. Tiles without result are
 * dropped, and a bake with none left returns null. HashInputs condenses the inputs to one number
 * stored with the result.
 */
#include "engine/navigation/NavMeshBaker.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/core/CpuAffinity.h"
#include "engine/core/Log.h"
#include "engine/physics/Terrain.h"

namespace engine {
namespace {

// Must not be zero: a Detour filter passes only polygons that share a flag with it.
constexpr unsigned short kWalkFlag = 1;

// Frees a Recast object at the end of its scope, which is what lets BakeTile return early at any
// stage. Do not copy one, as both copies would free the same pointer.
template <typename T, void (*Free)(T*)>
struct Owned {
  T* p;
  ~Owned() { Free(p); }
  T* operator->() const { return p; }
  T& operator*() const { return *p; }
};

// Everything one tile needs, read-only and shared by the workers.
struct BakeJob {
  // Held by reference, so terrain and obstacles must outlive the workers; Bake joins them before
  // it returns.
  const Terrain& terrain;
  const std::vector<Bounds>& obstacles;
  rcConfig base;  // the tile-independent part
  vec3 origin;
  float tileSize;
  int tilesX, tilesZ;
};

// The terrain's triangles under a box (xz), in world coordinates.
void TerrainTriangles(const Terrain& t, const float* bmin, const float* bmax, std::vector<float>& verts,
                      std::vector<int>& tris) {
  const TerrainData& d = t.terrainData();
  const vec3 p = t.position();
  const float w = d.cellX(), l = d.cellZ();
  const int last = d.resolution - 1;
  // Rounds outwards to whole cells: with cells of 2, a box from 3 to 7 takes samples 1 to 4,
  // covering 2 to 8. A box wholly beside the terrain clamps to a single row or column and yields
  // no triangles.
  const int x0 = std::clamp(static_cast<int>(std::floor((bmin[0] - p.x) / w)), 0, last);
  const int x1 = std::clamp(static_cast<int>(std::ceil((bmax[0] - p.x) / w)), 0, last);
  const int z0 = std::clamp(static_cast<int>(std::floor((bmin[2] - p.z) / l)), 0, last);
  const int z1 = std::clamp(static_cast<int>(std::ceil((bmax[2] - p.z) / l)), 0, last);
  const int nx = x1 - x0 + 1;
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      verts.insert(verts.end(), {p.x + x * w, p.y + d.Height(x, z), p.z + z * l});
    }
  }
  // Counter-clockwise seen from above in Recast's frame, on the terrain's own (0,0)-(1,1) split.
  for (int z = 0; z < z1 - z0; ++z) {
    for (int x = 0; x < nx - 1; ++x) {
      // Vertices were added row by row, so the next row is nx further on. With nx 5 the first cell
      // has corners 0, 1, 5 and 6 and gives triangles 0-5-6 and 0-6-1.
      const int i00 = z * nx + x, i10 = i00 + 1, i01 = i00 + nx, i11 = i01 + 1;
      tris.insert(tris.end(), {i00, i01, i11, i00, i11, i10});
    }
  }
}

// One tile's Detour data, empty when the tile has nothing walkable.
std::vector<unsigned char> BakeTile(const BakeJob& job, int tx, int tz, rcContext& ctx) {
  rcConfig cfg = job.base;
  // The box grows by the border on every side, so that erosion and regions near the edge see the
  // ground beyond it and neighbouring tiles meet.
  cfg.bmin[0] = job.origin.x + tx * job.tileSize - cfg.borderSize * cfg.cs;
  cfg.bmin[1] = job.base.bmin[1];
  cfg.bmin[2] = job.origin.z + tz * job.tileSize - cfg.borderSize * cfg.cs;
  cfg.bmax[0] = job.origin.x + (tx + 1) * job.tileSize + cfg.borderSize * cfg.cs;
  cfg.bmax[1] = job.base.bmax[1];
  cfg.bmax[2] = job.origin.z + (tz + 1) * job.tileSize + cfg.borderSize * cfg.cs;

  std::vector<float> verts;
  std::vector<int> tris;
  TerrainTriangles(job.terrain, cfg.bmin, cfg.bmax, verts, tris);
  const int nverts = static_cast<int>(verts.size() / 3), ntris = static_cast<int>(tris.size() / 3);
  if (ntris == 0) return {};

  Owned<rcHeightfield, rcFreeHeightField> solid{rcAllocHeightfield()};
  if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return {};
  // Areas start as unwalkable; marking then raises the triangles that are flat enough.
  std::vector<unsigned char> areas(ntris, 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb)) {
    return {};
  }
  // This filter can make spans walkable, so it runs before the two that take walkability away.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf{rcAllocCompactHeightfield()};
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return {};
  // Recast sees surfaces, not solids: the ground under an obstacle stays walkable unless its
  // footprint is cut out.
  for (const Bounds& b : job.obstacles) {
    const vec3 lo = b.min(), hi = b.max();
    if (hi.x < cfg.bmin[0] || lo.x > cfg.bmax[0] || hi.z < cfg.bmin[2] || lo.z > cfg.bmax[2]) continue;
    const float footprint[12] = {lo.x, lo.y, lo.z, lo.x, lo.y, hi.z, hi.x, lo.y, hi.z, hi.x, lo.y, lo.z};
    // The cut starts one climb below the box, so ground slightly under its base goes too: 2 cells
    // of 0.2 reach 0.4 down.
    rcMarkConvexPolyArea(&ctx, footprint, 4, lo.y - cfg.walkableClimb * cfg.ch, hi.y, RC_NULL_AREA, *chf);
  }
  // Erosion follows the cuts, so the agent radius is kept from obstacles as well as from outer
  // edges. Regions are then built on what remains, using the distance field.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
  if (!rcBuildDistanceField(&ctx, *chf)) return {};
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return {};

  Owned<rcContourSet, rcFreeContourSet> contours{rcAllocContourSet()};
  if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return {};
  // No contours means nothing walkable here, an ordinary result for a tile.
  if (contours->nconts == 0) return {};
  Owned<rcPolyMesh, rcFreePolyMesh> mesh{rcAllocPolyMesh()};
  if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) return {};
  Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail{rcAllocPolyMeshDetail()};
  if (!rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) return {};
  if (mesh->npolys == 0) return {};
  for (int i = 0; i < mesh->npolys; ++i) mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  params.verts = mesh->verts;
  params.vertCount = mesh->nverts;
  params.polys = mesh->polys;
  params.polyAreas = mesh->areas;
  params.polyFlags = mesh->flags;
  params.polyCount = mesh->npolys;
  params.nvp = mesh->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // Back from cells to world units, with the rounding kept: a radius of 0.5 at cell size 0.2
  // became 3 cells, so Detour is told 0.6.
  params.walkableHeight = cfg.walkableHeight * cfg.ch;
  params.walkableRadius = cfg.walkableRadius * cfg.cs;
  params.walkableClimb = cfg.walkableClimb * cfg.ch;
  params.tileX = tx;
  // Detour's second tile axis runs along world z.
  params.tileY = tz;
  // The mesh bounds no longer include the border, so they match the tile's place in the grid.
  rcVcopy(params.bmin, mesh->bmin);
  rcVcopy(params.bmax, mesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* bytes = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &bytes, &size)) return {};
  // The bytes come from Detour's allocator; the copy lets them be released at once with dtFree.
  std::vector<unsigned char> tile(bytes, bytes + size);
  dtFree(bytes);
  return tile;
}

// The smallest number of bits whose power of two reaches `count`: 5 gives 3, and 1 gives 0.
int BitsFor(int count) {
  int bits = 0;
  while ((1 << bits) < count) ++bits;
  return bits;
}

}  // namespace

uint64_t NavMeshBaker::HashInputs(const Terrain& terrain, const std::vector<Bounds>& obstacles,
                                  const NavMeshBuildSettings& s) {
  // Obstacle order counts, so the same boxes in another order hash differently. The thread count
  // is left out because it does not change the tiles. Constants set inside Bake are not mixed in
  // either, so changing one leaves the hash as it was.
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  auto mix = [&](const void* bytes, size_t n) {
    const auto* b = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  const TerrainData& d = terrain.terrainData();
  const vec3 p = terrain.position();
  mix(&d.resolution, sizeof d.resolution);
  mix(&d.sizeX, sizeof d.sizeX);
  mix(&d.sizeZ, sizeof d.sizeZ);
  mix(&d.heightScale, sizeof d.heightScale);
  mix(d.heights.data(), d.heights.size() * sizeof(float));
  mix(&p, sizeof p);
  for (const Bounds& b : obstacles) mix(&b, sizeof b);
  const float settings[] = {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight, s.tileSize};
  mix(settings, sizeof settings);
  return h;
}

std::shared_ptr<const NavMeshData> NavMeshBaker::Bake(const Terrain& terrain, const std::vector<Bounds>& obstacles,
                                                      const NavMeshBuildSettings& s) {
  if (!terrain.hasSurface()) {
    Log::Warning("The navigation bake found a terrain without a surface; there is no walkable mesh.");
    return nullptr;
  }
  const float values[] = {s.agentRadius, s.agentHeight, s.agentClimb, s.cellSize, s.cellHeight, s.tileSize};
  // Radius and climb may be 0. The slope need only be finite, since it is clamped to 0..90 below.
  const bool usable = std::all_of(std::begin(values), std::end(values), [](float v) { return std::isfinite(v) && v >= 0; }) &&
                      s.cellSize > 0 && s.cellHeight > 0 && s.agentHeight > 0 && s.tileSize >= s.cellSize * 8 && s.tileSize <= s.cellSize * 4096 &&
                      std::isfinite(s.agentSlope);
  if (!usable) {
    Log::Warning("The navigation bake settings are unusable (sizes must be positive, tiles 8 to 4096 cells); no mesh.");
    return nullptr;
  }

  const Bounds box = terrain.bounds();
  // A tile must be a whole number of cells, so its size is rounded up: 10 with cells of 0.3
  // becomes 34 cells, or 10.2.
  const int tileCells = static_cast<int>(std::ceil(s.tileSize / s.cellSize));
  const float tileSize = tileCells * s.cellSize;
  // Detour numbers tiles and polygons within 22 bits; far more tiles would not bake in any
  // reasonable time anyway.
  constexpr double kMostTiles = 1 << 14;
  // Counted in double, before the counts become ints whose product could overflow.
  if (double(std::ceil(box.size().x / tileSize)) * std::ceil(box.size().z / tileSize) > kMostTiles) {
    Log::Warning("The terrain is too large to bake at this tile size (more than 16384 tiles); there is no walkable mesh.");
    return nullptr;
  }
  BakeJob job{terrain, obstacles, {}, box.min(), tileSize,
              std::max(1, static_cast<int>(std::ceil(box.size().x / tileSize))),
              std::max(1, static_cast<int>(std::ceil(box.size().z / tileSize)))};
  rcConfig& cfg = job.base;
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = std::clamp(s.agentSlope, 0.0f, 90.0f);
  // Height and radius round up and climb rounds down, so rounding never flatters the agent. With
  // cells of 0.2, height 1.9 takes 10 cells and a climb of 0.9 only 4.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Both areas are in cells: isolated patches under 64 are dropped, and regions under 400 are
  // merged into a neighbour where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  // Six is the most vertices a Detour polygon can have.
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = tileCells;
  // The border must be wider than the erosion radius. A radius of 3 gives a border of 6, so a tile
  // of 50 cells is built 62 wide.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  // One unit of slack below the terrain, and headroom above its top for an agent standing there.
  cfg.bmin[1] = box.min().y - 1;
  cfg.bmax[1] = box.max().y + s.agentHeight + 1;

  const int tileCount = job.tilesX * job.tilesZ;
  auto data = std::make_shared<NavMeshData>();
  data->origin = box.min();
  data->tileSize = tileSize;
  // Tile and polygon numbers share 22 bits of a reference. 100 tiles take 7 bits, so 128 slots and
  // 2^15 polygons each; a single tile is capped at 2^16.
  data->maxTiles = 1 << BitsFor(tileCount);
  data->maxPolys = 1 << std::min(22 - BitsFor(tileCount), 16);
  data->inputHash = HashInputs(terrain, obstacles, s);
  // Sized before the threads start, so each worker writes only its own slots and needs no lock.
  std::vector<std::vector<unsigned char>> tiles(tileCount);

  std::atomic<int> next{0};
  auto work = [&] {
    rcContext ctx(false);
    // The atomic step gives each number to one worker. With 5 tiles per row, number 7 is tile x 2,
    // z 1.
    for (int i = next++; i < tileCount; i = next++) tiles[i] = BakeTile(job, i % job.tilesX, i / job.tilesX, ctx);
  };
  const int cores = static_cast<int>(CpuAffinity::UsableCores());
  const int threads = std::clamp(s.threads > 0 ? s.threads : cores, 1, tileCount);
  std::vector<std::thread> workers;
  // Starts at 1 because the calling thread works as well.
  for (int i = 1; i < threads; ++i) workers.emplace_back(work);
  work();
  // The workers use locals of this function, and the tiles may be read only once all have
  // finished.
  for (std::thread& w : workers) w.join();

  for (auto& t : tiles) {
    // Tiles are gathered in grid order, whichever thread baked them.
    if (!t.empty()) data->tiles.push_back(std::move(t));
  }
  if (data->tiles.empty()) {
    Log::Warning("The navigation bake found nothing walkable; there is no walkable mesh.");
    return nullptr;
  }
  return data;
}

}  // namespace engine
