#pragma once
// Geometry as plain data: fill the arrays, then call RecalculateBounds() (or MarkChanged()) so
// the renderer uploads the new version.
//
//   vertices   positions in the object's own space
//   normals    one per vertex, or empty (RecalculateNormals() makes smooth ones)
//   colors     RGBA 0..1 per vertex, or empty (white)
//   uv         texture coordinates per vertex, or empty
//   triangles  three vertex indices per triangle, clockwise seen from the front
//
// A mesh with indices out of range, NaN or infinite vertices, or per-vertex arrays of the
// wrong length is not drawn; it is reported once in the log.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"

namespace engine {

class Mesh {
 public:
  Mesh();
  explicit Mesh(std::string name);
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  std::string name;
  std::vector<vec3> vertices;
  std::vector<vec3> normals;
  std::vector<vec4> colors;
  std::vector<vec2> uv;
  std::vector<uint32_t> triangles;
  // In the mesh's own space; RecalculateBounds() sets it from the vertices.
  Bounds bounds;

  void RecalculateBounds();
  // Smooth normals: the area-weighted face normals around each vertex.
  void RecalculateNormals();
  void Clear();
  void MarkChanged() { ++version_; }

  // The checks above, done once per version; a failure is logged once.
  bool IsValid() const;
  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

  // Identity for GPU caches: stable for the mesh's life, new for every copy.
  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

 private:
  uint64_t id_;
  uint64_t version_ = 1;
  mutable uint64_t checkedVersion_ = 0;
  mutable bool valid_ = false;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
