/*
 * Loads baked tiles into a Detour mesh and answers nearest-point queries on it. Loading is all or
 * nothing: one failed step drops the mesh and the query together, and both pointers stay null. The
 * counts and SamplePosition test for that and then report 0 or false.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

NavMesh::NavMesh(std::shared_ptr<const NavMeshData> data) : data_(std::move(data)) {
  if (!data_) return;
  dtNavMeshParams params;
  std::memset(&params, 0, sizeof(params));
  params.orig[0] = data_->origin.x;
  params.orig[1] = data_->origin.y;
  params.orig[2] = data_->origin.z;
  params.tileWidth = params.tileHeight = data_->tileSize;
  params.maxTiles = data_->maxTiles;
  params.maxPolys = data_->maxPolys;
  dtNavMesh* mesh = dtAllocNavMesh();
  bool ok = mesh && dtStatusSucceed(mesh->init(&params));
  for (const auto& tile : data_->tiles) {
    if (!ok) break;
    // Detour keeps (and frees) its own copy; ours stays in the cache.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    std::memcpy(copy, tile.data(), tile.size());
    // With this flag the mesh owns the copy once the tile is added. After a failed add it is still
    // ours, so it is freed here.
    if (dtStatusFailed(mesh->addTile(copy, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(copy);
      ok = false;
    }
  }
  query_ = dtAllocNavMeshQuery();
  // 2048 is the size of the query's node pool, which bounds how far one search can spread.
  if (ok) ok = query_ && dtStatusSucceed(query_->init(mesh, 2048));
  if (!ok) {
    Log::Error("A walkable mesh could not be loaded (damaged tiles); agents have no mesh.");
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh);
    // The destructor frees query_ again, so it must not keep the freed pointer; mesh_ has not been
    // set yet.
    query_ = nullptr;
    return;
  }
  mesh_ = mesh;
}

NavMesh::~NavMesh() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

int NavMesh::tileCount() const {
  if (!mesh_) return 0;
  int count = 0;
  const dtNavMesh* m = mesh_;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* t = m->getTile(i);
    // The loop runs over tile slots, and a slot without a header is empty.
    if (t && t->header) ++count;
  }
  return count;
}

int NavMesh::polygonCount() const {
  if (!mesh_) return 0;
  int count = 0;
  const dtNavMesh* m = mesh_;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* t = m->getTile(i);
    if (t && t->header) count += t->header->polyCount;
  }
  return count;
}

bool NavMesh::SamplePosition(const vec3& point, float maxDistance, vec3& onMesh) const {
  // The negated test also refuses a NaN distance.
  if (!query_ || !math::IsFinite(point) || !(maxDistance > 0)) return false;
  dtQueryFilter filter;
  // These are half sizes: a distance of 2 searches 2 each way across and 4 up and down.
  const float extents[3] = {maxDistance, maxDistance * 2, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  // Finding nothing still counts as success in Detour, so the zero reference is tested as well.
  if (dtStatusFailed(query_->findNearestPoly(&point.x, extents, &filter, &ref, nearest)) || !ref) return false;
  onMesh = {nearest[0], nearest[1], nearest[2]};
  // onMesh is already written when this refuses, so read it only after true.
  return WithinBox(point, onMesh, vec3(extents[0], extents[1], extents[2]));
}

bool NavMesh::WithinBox(const vec3& point, const vec3& found, const vec3& extents) {
  const vec3 d = glm::abs(found - point);
  return d.x <= extents.x + 1e-3f && d.y <= extents.y + 1e-3f && d.z <= extents.z + 1e-3f;
}

}  // namespace engine
