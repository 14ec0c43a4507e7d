#pragma once
// A loaded walkable mesh with its queries.
#include <memory>

#include "engine/navigation/NavMeshData.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMesh {
 public:
  // An unusable mesh (damaged tiles) is logged and has no polygons.
  explicit NavMesh(std::shared_ptr<const NavMeshData> data);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  bool valid() const { return mesh_ != nullptr; }
  const NavMeshData& data() const { return *data_; }
  int tileCount() const;
  int polygonCount() const;

  // The nearest point of the mesh within `maxDistance` (horizontally; twice that vertically).
  bool SamplePosition(const vec3& point, float maxDistance, vec3& onMesh) const;

  // Detour's nearest-polygon search can pick a polygon whose box, not its surface, is near the
  // point, and report a point far outside the search box; such answers are refused.
  static bool WithinBox(const vec3& point, const vec3& found, const vec3& extents);

  dtNavMesh* detour() const { return mesh_; }
  dtNavMeshQuery* query() const { return query_; }

 private:
  std::shared_ptr<const NavMeshData> data_;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
};

}  // namespace engine
