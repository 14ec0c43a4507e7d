/*
 * Turns a seed into a grid of heights, answers height and normal queries on that grid, and cuts it
 * into coloured render meshes. GenerateTerrainData samples HeightAt once per grid point; the
 * queries and the mesh builder then work from that data alone. CellTriangle and BuildTerrainMeshes
 * must split a cell along the same diagonal, or objects placed with SurfaceHeight would float over
 * or sink into the drawn ground. World positions are shifted by kOrigin to reach grid space.
 */
#include "content/landscape/TerrainGenerator.h"

#include <algorithm>
#include <cmath>

#include "content/MeshBuilder.h"
#include "engine/core/Random.h"

namespace content {
namespace {

using L = TerrainLayout;

// Gradient-free value noise with a seeded lattice, smooth and cheap.
class ValueNoise {
 public:
  explicit ValueNoise(uint32_t seed) {
    engine::RandomStream random(seed);
    for (float& v : values_) v = random.value() * 2 - 1;
  }
  // Blends the four lattice corners around the point. floor, unlike a plain cast, keeps the cells
  // continuous below zero: x = -0.25 gives cell -1 and tx = 0.75. The eased weights have zero
  // slope at the lattice points, so neighbouring cells join without a crease.
  float operator()(float x, float z) const {
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    const float tx = x - fx, tz = z - fz;
    const float ux = tx * tx * (3 - 2 * tx), uz = tz * tz * (3 - 2 * tz);
    const float a = At(ix, iz), b = At(ix + 1, iz), c = At(ix, iz + 1), d = At(ix + 1, iz + 1);
    return (a + (b - a) * ux) * (1 - uz) + (c + (d - c) * ux) * uz;
  }
  // Amplitudes halve from 0.5, so three octaves stay within ±0.875 and four within ±0.9375. The
  // offset per octave keeps them from all reading the same lattice point at the origin.
  float Fbm(float x, float z, int octaves) const {
    float sum = 0, amplitude = 0.5f, frequency = 1;
    for (int i = 0; i < octaves; ++i) {
      sum += amplitude * (*this)(x * frequency + static_cast<float>(i) * 17.3f, z * frequency - static_cast<float>(i) * 9.1f);
      amplitude *= 0.5f;
      frequency *= 2.03f;
    }
    return sum;
  }

 private:
  // The masks also wrap negative coordinates, and a 10-bit value XOR an 8-bit one stays within 0
  // to 1023, so the index fits the table.
  float At(int x, int z) const { return values_[static_cast<size_t>((x * 73 + z * 179) & 1023) ^ static_cast<size_t>((z * 31) & 255)]; }
  std::array<float, 1024> values_{};
};

// The edges may be given in falling order: SmoothStep(34, 4, edge) is 0 at 34 m, 0.5 at 19 m and 1
// at 4 m. They must differ, as their difference is the divisor.
float SmoothStep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Height in metres at world (x, z).
float HeightAt(const ValueNoise& noise, float x, float z) {
  const float r = std::sqrt(x * x + z * z);
  // Gentle undulation everywhere.
  float h = 1.5f + 1.2f * noise.Fbm(x / 38, z / 38, 3);
  // Hills rise beyond the play area.
  const float hills = SmoothStep(L::kPlayRadius * 0.8f, 115, r);
  h += hills * (9 + 11 * noise.Fbm(x / 45 + 3.7f, z / 45 - 1.3f, 4));
  // Rocky, ridged slopes at the edge of the map.
  const float edge = std::min(L::kSize / 2 - std::abs(x), L::kSize / 2 - std::abs(z));
  const float ridge = 1 - std::abs(noise.Fbm(x / 22 - 5.1f, z / 22 + 8.2f, 3));
  // The slopes start 34 m from the border and add at most 22 m. With the base and the hills the
  // sum stays below 44 m, under kHeightScale.
  h += SmoothStep(34, 4, edge) * (12 + 10 * ridge);
  // The farm meadow is levelled.
  const float meadow = std::hypot(x - L::kMeadowCentre.x, z - L::kMeadowCentre.y);
  const float flat = SmoothStep(L::kMeadowRadius + 14, L::kMeadowRadius, meadow);
  // Comes after the hills and slopes so that it replaces them: full within 30 m of the meadow's
  // centre, fading out by 44 m. The centre is about 85 m from the origin, well inside the hill
  // zone.
  h = h + (2.2f + 0.25f * noise(x / 20, z / 20) - h) * flat;
  return std::max(h, 0.0f);
}

// Each mix paints over the ones before, so the order sets priority: steep faces turn to dirt and
// then rock even in the meadow. A slope of 0.24 means normal.y = 0.76, about 40 degrees.
vec4 GroundColour(float height, float slope, const vec3& where, float meadow) {
  // slope: 1 - normal.y, 0 on the flat
  static const vec4 lush = Rgb(126, 178, 76), grass = Rgb(104, 158, 68), hill = Rgb(92, 138, 64);
  static const vec4 dry = Rgb(166, 172, 96), field = Rgb(164, 194, 92), dirt = Rgb(150, 120, 82);
  static const vec4 rock = Rgb(132, 128, 120), pale = Rgb(168, 164, 154);
  vec4 c = glm::mix(lush, grass, SmoothStep(1, 5, height));
  c = glm::mix(c, hill, SmoothStep(7, 16, height));
  c = glm::mix(c, dry, SmoothStep(18, 28, height) * 0.8f);
  c = glm::mix(c, field, meadow);
  c = glm::mix(c, dirt, SmoothStep(0.14f, 0.22f, slope));
  c = glm::mix(c, rock, SmoothStep(0.24f, 0.32f, slope));
  c = glm::mix(c, pale, SmoothStep(30, 42, height) * SmoothStep(0.15f, 0.3f, slope));
  return Jitter(c, where, 0.05f, 21);
}

}  // namespace

engine::TerrainData GenerateTerrainData(uint32_t seed) {
  const ValueNoise noise(seed);
  engine::TerrainData data;
  data.resolution = L::kResolution;
  data.sizeX = data.sizeZ = L::kSize;
  data.heightScale = L::kHeightScale;
  data.heights.resize(static_cast<size_t>(L::kResolution) * L::kResolution);
  // Dividing by the number of cells, not samples, puts the last sample exactly on the far border.
  const float cell = L::kSize / static_cast<float>(L::kResolution - 1);
  for (int z = 0; z < L::kResolution; ++z) {
    for (int x = 0; x < L::kResolution; ++x) {
      const float wx = L::kOrigin.x + static_cast<float>(x) * cell, wz = L::kOrigin.z + static_cast<float>(z) * cell;
      data.heights[static_cast<size_t>(z) * L::kResolution + x] = std::min(HeightAt(noise, wx, wz) / L::kHeightScale, 1.0f);
    }
  }
  return data;
}

vec2 ClampInside(vec2 p, float margin) {
  const float lo = L::kOrigin.x + margin, hi = L::kOrigin.x + L::kSize - margin;
  // std::clamp would let NaN through, so a coordinate that is not finite becomes 0 first. The
  // margin must not exceed half of kSize, or the lower bound would pass the upper one.
  if (!std::isfinite(p.x)) p.x = 0;
  if (!std::isfinite(p.y)) p.y = 0;
  return vec2(std::clamp(p.x, lo, hi), std::clamp(p.y, L::kOrigin.z + margin, L::kOrigin.z + L::kSize - margin));
}

namespace {

// The triangle of the cell under (u, v) in cell units, as three corner heights and weights.
void CellTriangle(const engine::TerrainData& d, float u, float v, float& height, vec3* normal) {
  const int n = d.resolution - 1;
  u = std::clamp(u, 0.0f, static_cast<float>(n));
  v = std::clamp(v, 0.0f, static_cast<float>(n));
  // At the far border u equals n, so the cell index stops at n - 1 and fx becomes 1; otherwise cx
  // + 1 would read past the last sample.
  const int cx = std::min(static_cast<int>(u), n - 1), cz = std::min(static_cast<int>(v), n - 1);
  const float fx = u - static_cast<float>(cx), fz = v - static_cast<float>(cz);
  const float h00 = d.Height(cx, cz), h10 = d.Height(cx + 1, cz), h01 = d.Height(cx, cz + 1), h11 = d.Height(cx + 1, cz + 1);
  // Split along the (0, 0)–(1, 1) diagonal.
  float dhdx, dhdz;
  // At fx = 0.75, fz = 0.25 the height is 0.25 h00 + 0.5 h10 + 0.25 h11. Both branches agree on
  // the diagonal, so the height has no step there, though the normal may.
  if (fx >= fz) {
    height = h00 + (h10 - h00) * fx + (h11 - h10) * fz;
    dhdx = h10 - h00;
    dhdz = h11 - h10;
  } else {
    height = h00 + (h11 - h01) * fx + (h01 - h00) * fz;
    dhdx = h11 - h01;
    dhdz = h01 - h00;
  }
  if (normal) *normal = glm::normalize(vec3(-dhdx / d.cellX(), 1, -dhdz / d.cellZ()));
}

}  // namespace

float SurfaceHeight(const engine::TerrainData& d, float worldX, float worldZ) {
  float h = 0;
  CellTriangle(d, (worldX - L::kOrigin.x) / d.cellX(), (worldZ - L::kOrigin.z) / d.cellZ(), h, nullptr);
  return L::kOrigin.y + h;
}

vec3 SurfaceNormal(const engine::TerrainData& d, float worldX, float worldZ) {
  float h = 0;
  vec3 n(0, 1, 0);
  CellTriangle(d, (worldX - L::kOrigin.x) / d.cellX(), (worldZ - L::kOrigin.z) / d.cellZ(), h, &n);
  return n;
}

std::vector<engine::MeshPtr> BuildTerrainMeshes(const engine::TerrainData& d) {
  const int cells = d.resolution - 1;
  const float cx = d.cellX(), cz = d.cellZ();
  auto point = [&](int x, int z) { return vec3(static_cast<float>(x) * cx, d.Height(x, z), static_cast<float>(z) * cz); };
  std::vector<engine::MeshPtr> meshes;
  for (int chunkZ = 0; chunkZ < L::kChunks; ++chunkZ) {
    for (int chunkX = 0; chunkX < L::kChunks; ++chunkX) {
      MeshBuilder b;
      // Multiplying before dividing makes one chunk's end the next one's start, without gaps or
      // overlap. With 96 cells and 8 chunks, chunk 3 covers cells 36 to 47.
      const int x0 = chunkX * cells / L::kChunks, x1 = (chunkX + 1) * cells / L::kChunks;
      const int z0 = chunkZ * cells / L::kChunks, z1 = (chunkZ + 1) * cells / L::kChunks;
      for (int z = z0; z < z1; ++z) {
        for (int x = x0; x < x1; ++x) {
          const vec3 p00 = point(x, z), p10 = point(x + 1, z), p01 = point(x, z + 1), p11 = point(x + 1, z + 1);
          for (const auto& tri : {std::array<vec3, 3>{p00, p10, p11}, std::array<vec3, 3>{p00, p11, p01}}) {
            const vec3 centre = (tri[0] + tri[1] + tri[2]) / 3.0f;
            // With this corner order the cross product points down, hence the abs below: without
            // it flat ground would get a slope of 2 instead of 0.
            const vec3 n = glm::normalize(glm::cross(tri[1] - tri[0], tri[2] - tri[0]));
            const vec3 world = centre + L::kOrigin;
            const float meadow = std::clamp((L::kMeadowRadius + 4 - std::hypot(world.x - L::kMeadowCentre.x, world.z - L::kMeadowCentre.y)) / 6, 0.0f, 1.0f);
            const vec4 colour = GroundColour(centre.y, 1 - std::abs(n.y), world, meadow);
            b.Triangle(tri[0], tri[1], tri[2], colour, centre - vec3(0, 1, 0));
          }
        }
      }
      meshes.push_back(b.Build("Terrain" + std::to_string(chunkX) + "_" + std::to_string(chunkZ)));
    }
  }
  return meshes;
}

}  // namespace content
