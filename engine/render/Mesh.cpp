/*
 * Gives mesh data the identity and version that caches compare. Each mesh draws its id from one
 * shared counter, and the methods that change the geometry raise the version. IsValid remembers
 * its verdict for a version, so direct writes to the arrays go unnoticed until something calls
 * MarkChanged.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Atomic, so meshes made on different threads still get distinct ids.
uint64_t NextId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

}  // namespace

Mesh::Mesh() : id_(NextId()) {}
Mesh::Mesh(std::string meshName) : name(std::move(meshName)), id_(NextId()) {}
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      vertices(other.vertices),
      normals(other.normals),
      colors(other.colors),
      uv(other.uv),
      triangles(other.triangles),
      bounds(other.bounds),
      id_(NextId()) {}

// Keeps its own id and raises its own version; taking over the other's version could match one
// already uploaded and hide the change.
Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  name = other.name;
  vertices = other.vertices;
  normals = other.normals;
  colors = other.colors;
  uv = other.uv;
  triangles = other.triangles;
  bounds = other.bounds;
  MarkChanged();
  return *this;
}

void Mesh::RecalculateBounds() {
  MarkChanged();
  bool any = false;
  vec3 lo{0}, hi{0};
  for (const vec3& v : vertices) {
    // A non-finite vertex would spoil the whole box. If no finite one is left, the box is a point
    // at the origin.
    if (!math::IsFinite(v)) continue;
    if (!any) {
      lo = hi = v;
      any = true;
    }
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  MarkChanged();
  normals.assign(vertices.size(), vec3(0));
  // An incomplete last triangle is left out: with 5 indices only the first three are used.
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // Clockwise front faces in a left-handed space: (b - a) x (c - a) points out.
    const vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    // The cross product's length is twice the triangle's area, so adding it before normalising
    // gives larger faces more weight.
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (vec3& n : normals) n = math::SafeNormalize(n);
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  colors.clear();
  uv.clear();
  triangles.clear();
  bounds = {};
  MarkChanged();
}

bool Mesh::IsValid() const {
  if (checkedVersion_ == version_) return valid_;
  checkedVersion_ = version_;
  // A later check overwrites an earlier finding, so the log names only the last kind of problem
  // found.
  std::string problem;
  const size_t n = vertices.size();
  if (triangles.size() % 3 != 0) problem = "an index count that is not a multiple of 3";
  if ((!normals.empty() && normals.size() != n) || (!colors.empty() && colors.size() != n) ||
      (!uv.empty() && uv.size() != n)) {
    problem = "per-vertex arrays whose length differs from the vertex count";
  }
  for (uint32_t index : triangles) {
    if (index >= n) {
      problem = "index " + std::to_string(index) + " beyond its " + std::to_string(n) + " vertices";
      break;
    }
  }
  for (const vec3& v : vertices) {
    if (!math::IsFinite(v)) {
      problem = "a NaN or infinite vertex";
      break;
    }
  }
  valid_ = problem.empty();
  if (!valid_) {
    Log::ErrorOnce("mesh-invalid-" + std::to_string(id_),
                   "Mesh \"" + name + "\" has " + problem + "; it is not drawn.");
  }
  return valid_;
}

}  // namespace engine
