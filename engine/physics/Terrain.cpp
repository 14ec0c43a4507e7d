/*
 * Answers height, normal and ray queries on a grid of height samples. SetData checks a field and
 * caches its height range, which bounds and Raycast then rely on. Point queries clamp to the edge
 * and blend the surrounding samples, while Raycast walks the grid cells and tests their triangles.
 * Enabled terrains sit in a shared list whose last entry is the active one.
 */
#include "engine/physics/Terrain.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/GridWalk.h"
#include "engine/physics/TerrainCollider.h"

namespace engine {
namespace {

// Holds plain pointers without owning them; OnDisable must take a terrain out before it goes away.
std::vector<Terrain*>& EnabledTerrains() {
  static std::vector<Terrain*> terrains;
  return terrains;
}

// Returns the reason a field is unusable, or an empty string when it is fine. The resolution range
// is checked first, so the cast to size_t below never sees a negative number.
std::string Refusal(const TerrainData& d) {
  if (d.resolution < 2) return "fewer than 2 samples a side";
  if (d.resolution > 8193) return "more than 8193 samples a side";
  if (d.heights.size() != static_cast<size_t>(d.resolution) * d.resolution) return "a wrong number of heights";
  if (!(d.sizeX > 0) || !(d.sizeZ > 0) || !std::isfinite(d.sizeX) || !std::isfinite(d.sizeZ)) return "a size that is not positive";
  if (!std::isfinite(d.heightScale)) return "a non-finite height scale";
  for (float h : d.heights) {
    if (!std::isfinite(h)) return "a non-finite height";
  }
  return {};
}

}  // namespace

Terrain* Terrain::activeTerrain() {
  auto& terrains = EnabledTerrains();
  return terrains.empty() ? nullptr : terrains.back();
}

void Terrain::OnEnable() { EnabledTerrains().push_back(this); }

void Terrain::OnDisable() { std::erase(EnabledTerrains(), this); }

void Terrain::SetData(TerrainData data) {
  // Counts refused fields too, since the old surface is gone either way.
  ++version_;
  if (const std::string why = Refusal(data); !why.empty()) {
    Log::Warning("Terrain \"" + name() + "\" was given a height field with " + why + "; it has no surface.");
    data_ = {};
    hasSurface_ = false;
    minHeight_ = maxHeight_ = 0;
  } else {
    data_ = std::move(data);
    hasSurface_ = true;
    minHeight_ = std::numeric_limits<float>::infinity();
    maxHeight_ = -minHeight_;
    for (float h : data_.heights) {
      // Scaling each height before comparing keeps the minimum below the maximum even with a
      // negative heightScale.
      minHeight_ = std::min(minHeight_, h * data_.heightScale);
      maxHeight_ = std::max(maxHeight_, h * data_.heightScale);
    }
  }
  // Comes last because the collider builds its shape from the new heights and their range.
  if (auto* collider = GetComponent<TerrainCollider>()) collider->Rebuild();
}

vec3 Terrain::position() const { return transform()->position(); }

Bounds Terrain::bounds() const {
  const vec3 p = position();
  return Bounds::FromMinMax(p + vec3(0, minHeight_, 0), p + vec3(data_.sizeX, maxHeight_, data_.sizeZ));
}

float Terrain::SampleHeight(const vec3& worldPosition) const {
  const vec3 p = position();
  if (!hasSurface_ || !math::IsFinite(worldPosition)) return p.y;
  const int last = data_.resolution - 1;
  // Converts to sample units: with 5 samples over a size of 100, an offset of 30 gives u = 1.2, so
  // x = 1 and fx = 0.2.
  const float u = math::Clamp01((worldPosition.x - p.x) / data_.sizeX) * last;
  const float v = math::Clamp01((worldPosition.z - p.z) / data_.sizeZ) * last;
  // At the far edge u equals last; stepping back one cell gives fx = 1 and keeps x + 1 inside the
  // field.
  const int x = std::min(static_cast<int>(u), last - 1);
  const int z = std::min(static_cast<int>(v), last - 1);
  const float fx = u - x, fz = v - z;
  const float h0 = glm::mix(data_.Height(x, z), data_.Height(x + 1, z), fx);
  const float h1 = glm::mix(data_.Height(x, z + 1), data_.Height(x + 1, z + 1), fx);
  return p.y + glm::mix(h0, h1, fz);
}

// Takes the slope across both neighbours of a sample. At the border one neighbour is the sample
// itself, so the divisor shrinks from two cells to one; with at least 2 samples a side it is never
// zero.
vec3 Terrain::SampleNormalAt(int x, int z) const {
  const int last = data_.resolution - 1;
  const int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, last);
  const int z0 = std::max(z - 1, 0), z1 = std::min(z + 1, last);
  const float dx = (data_.Height(x1, z) - data_.Height(x0, z)) / ((x1 - x0) * data_.cellX());
  const float dz = (data_.Height(x, z1) - data_.Height(x, z0)) / ((z1 - z0) * data_.cellZ());
  return glm::normalize(vec3(-dx, 1, -dz));
}

vec3 Terrain::GetInterpolatedNormal(float x01, float z01) const {
  if (!hasSurface_ || !std::isfinite(x01) || !std::isfinite(z01)) return math::kUp;
  const int last = data_.resolution - 1;
  const float u = math::Clamp01(x01) * last;
  const float v = math::Clamp01(z01) * last;
  const int x = std::min(static_cast<int>(u), last - 1);
  const int z = std::min(static_cast<int>(v), last - 1);
  const float fx = u - x, fz = v - z;
  const vec3 n0 = glm::mix(SampleNormalAt(x, z), SampleNormalAt(x + 1, z), fx);
  const vec3 n1 = glm::mix(SampleNormalAt(x, z + 1), SampleNormalAt(x + 1, z + 1), fx);
  // A blend of differing unit vectors is shorter than 1, so the length is restored.
  return glm::normalize(glm::mix(n0, n1, fz));
}

vec3 Terrain::SampleNormal(const vec3& worldPosition) const {
  if (!hasSurface_ || !math::IsFinite(worldPosition)) return math::kUp;
  const vec3 p = position();
  // Points outside the field get the normal of the nearest edge, as the callee clamps both
  // coordinates.
  return GetInterpolatedNormal((worldPosition.x - p.x) / data_.sizeX, (worldPosition.z - p.z) / data_.sizeZ);
}

// The two triangles of cell (cx, cz), in terrain-local coordinates: (0,0)-(0,1)-(1,1) holds
// the points with fz >= fx, (0,0)-(1,1)-(1,0) those with fx >= fz. Seen from above only.
bool Terrain::RayCell(int cx, int cz, const vec3& o, const vec3& d, float tMax, float& t, vec3& n) const {
  const float w = data_.cellX(), l = data_.cellZ();
  const float x0 = cx * w, z0 = cz * l;
  const vec3 p00(x0, data_.Height(cx, cz), z0);
  const vec3 p10(x0 + w, data_.Height(cx + 1, cz), z0);
  const vec3 p01(x0, data_.Height(cx, cz + 1), z0 + l);
  const vec3 p11(x0 + w, data_.Height(cx + 1, cz + 1), z0 + l);
  // A little overlap, as a fraction of a cell, so rounding cannot let a ray slip between two
  // triangles along a shared edge.
  constexpr float kEdge = 1e-5f;
  bool found = false;
  auto tryTriangle = [&](const vec3& a, const vec3& b, const vec3& c, bool upperLeft) {
    vec3 normal = glm::cross(b - a, c - a);
    // With the normal turned upwards, a negative dot product means the ray meets the upper side.
    // Parallel rays and those from below are dropped, which also rules out a division by zero.
    if (normal.y < 0) normal = -normal;
    const float facing = glm::dot(d, normal);
    if (facing >= 0) return;
    const float hitT = glm::dot(a - o, normal) / facing;
    if (hitT < 0 || hitT > tMax || (found && hitT >= t)) return;
    const vec3 q = o + d * hitT;
    const float fx = (q.x - x0) / w, fz = (q.z - z0) / l;
    // Three comparisons suffice because the diagonal implies the rest: fx >= 0 and fz >= fx
    // already give fz >= 0. A hit at fx = 0.2, fz = 0.7 belongs to the first triangle.
    const bool inside = upperLeft ? (fx >= -kEdge && fz <= 1 + kEdge && fz >= fx - kEdge)
                                  : (fz >= -kEdge && fx <= 1 + kEdge && fx >= fz - kEdge);
    if (!inside) return;
    found = true;
    t = hitT;
    n = glm::normalize(normal);
  };
  tryTriangle(p00, p01, p11, true);
  tryTriangle(p00, p11, p10, false);
  return found;
}

bool Terrain::Raycast(const vec3& origin, const vec3& direction, float maxDistance, float& distance,
                      vec3& normal) const {
  if (!hasSurface_) return false;
  // Only a shift, so distances along the ray are the same in local and world space.
  const vec3 o = origin - position();
  const vec3& d = direction;
  // Clip the ray to the field's box.
  const vec3 lo(0, minHeight_, 0), hi(data_.sizeX, maxHeight_, data_.sizeZ);
  // Starting at 0 lets a ray that begins inside the box start at its origin and ignores anything
  // behind it.
  float tEnter = 0, tExit = maxDistance;
  for (int i = 0; i < 3; ++i) {
    // A ray almost parallel to these faces never crosses them usefully, so it only has to start
    // between them.
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tEnter = std::max(tEnter, t1);
    tExit = std::min(tExit, t2);
  }
  if (tEnter > tExit) return false;

  // Walk the cells under the ray in order; the first cell with a hit holds the nearest one.
  const float w = data_.cellX(), l = data_.cellZ();
  // Index of the last cell, not the last sample: 5 samples make cells 0 to 3.
  const int last = data_.resolution - 2;
  GridWalk walk(o, d, tEnter, w, l, 0, last, 0, last);
  while (walk.cellEnter() <= tExit) {
    const int cx = walk.x(), cz = walk.z();
    const float cellExit = std::min(walk.cellExit(), tExit);
    // Skip cells the ray passes above.
    const float lowestY = o.y + d.y * (d.y < 0 ? cellExit : walk.cellEnter());
    // Neither triangle rises above the highest of its cell's corners, so a ray staying over that
    // height cannot hit here.
    const float top = std::max({data_.Height(cx, cz), data_.Height(cx + 1, cz), data_.Height(cx, cz + 1),
                                data_.Height(cx + 1, cz + 1)});
    // The slack keeps rounding from skipping a grazing hit. RayCell may search up to tExit because
    // its inside test already confines hits to this cell.
    if (lowestY <= top + 1e-4f && RayCell(cx, cz, o, d, tExit, distance, normal)) return true;
    if (!walk.Next()) break;
  }
  return false;
}

}  // namespace engine
