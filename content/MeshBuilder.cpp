/*
 * Turns simple solids into flat lists of coloured triangles and copies them into a mesh. The shape
 * methods compute corners in the solid's own space, ask the colour function there, move the
 * corners by the matrix and pass them to Triangle, which drops degenerate faces, fixes the winding
 * and stores the normal. The position, normal, colour and bend arrays stay equally long, three
 * entries per face, and Append and Build rely on that. The free functions supply repeatable colour
 * variation and placement matrices.
 */
#include "content/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Random.h"

namespace content {
namespace {

constexpr float kPi = engine::math::kPi;

vec3 Apply(const mat4& m, const vec3& p) { return vec3(m * vec4(p, 1)); }

}  // namespace

float Hash01(const vec3& p, uint32_t salt) {
  // The cast goes through int32_t because converting a negative float straight to unsigned is
  // undefined: -0.5 becomes -500, which then wraps.
  auto bits = [](float f) {
    // Rounded to a millimetre so faces that are equal up to float noise hash alike.
    return static_cast<uint32_t>(static_cast<int32_t>(std::lround(f * 1000.0f)));
  };
  uint32_t h = 2166136261u ^ salt;
  for (uint32_t v : {bits(p.x), bits(p.y), bits(p.z)}) {
    h ^= v;
    h *= 16777619u;
    h ^= h >> 13;
  }
  // Multiplying carries changes only towards higher bits, so the last shift folds them back into
  // the low 24 bits that are kept. A float holds 24-bit integers exactly, and the result can reach
  // both 0 and 1.
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

vec4 Jitter(const vec4& c, const vec3& p, float amount, uint32_t salt) {
  // With amount 0.1, hashes 0, 0.5 and 1 give factors 0.9, 1.0 and 1.1. One factor for all three
  // channels keeps the hue unless a channel clamps.
  const float k = 1.0f + (Hash01(p, salt) * 2.0f - 1.0f) * amount;
  return vec4(glm::clamp(vec3(c) * k, vec3(0), vec3(1)), c.a);
}

vec4 Rgb(int r, int g, int b) { return vec4(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); }

mat4 Place(const vec3& position, const vec3& euler, const vec3& scale) {
  // Points are scaled first, then rotated, then moved, so the scale acts along the model's own
  // axes.
  mat4 m = glm::translate(mat4(1), position) * glm::mat4_cast(engine::math::Euler(euler));
  return glm::scale(m, scale);
}

FaceColour MeshBuilder::Solid(const vec4& colour) {
  return [colour](const vec3&, const vec3&) { return colour; };
}

void MeshBuilder::Vertex(const vec3& p, const vec4& c) {
  positions_.push_back(p);
  colours_.push_back(c);
  // Points below the root get weight 0, not a negative one: at 0.1 per metre, y = 2 gives 0.2 and
  // y = -0.5 gives 0.
  bends_.push_back(std::max(p.y, 0.0f) * bendPerMetre);
}

void MeshBuilder::Triangle(const vec3& a, const vec3& b, const vec3& c, const vec4& colour, const vec3& inside) {
  vec3 n = glm::cross(b - a, c - a);
  const float area = glm::length(n);
  // The cross product's length is twice the face's area. The negated test also rejects NaN, which
  // a plain "less than" would let through to the division.
  if (!(area > 1e-9f)) return;  // degenerate faces add nothing
  n /= area;
  const vec3 centre = (a + b + c) / 3.0f;
  if (glm::dot(n, centre - inside) < 0) {
    Vertex(a, colour);
    Vertex(c, colour);
    Vertex(b, colour);
    // Swapping two corners reverses the winding, so the normal must flip with it.
    n = -n;
  } else {
    Vertex(a, colour);
    Vertex(b, colour);
    Vertex(c, colour);
  }
  normals_.insert(normals_.end(), 3, n);
}

void MeshBuilder::DoubleSidedTriangle(const vec3& a, const vec3& b, const vec3& c, const vec4& colour) {
  const vec3 n = glm::cross(b - a, c - a);
  const vec3 centre = (a + b + c) / 3.0f;
  // The first call sees the point behind the face and keeps the order; the second sees it in front
  // and reverses it. Each side thus gets its own vertices and normal.
  Triangle(a, b, c, colour, centre - n);
  Triangle(a, b, c, colour, centre + n);
}

void MeshBuilder::Ellipsoid(const mat4& m, int rings, int segments, const FaceColour& colour) {
  auto point = [&](int ring, int seg) {
    const float theta = kPi * static_cast<float>(ring) / static_cast<float>(rings);
    const float phi = 2 * kPi * static_cast<float>(seg % segments) / static_cast<float>(segments);
    return vec3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
  };
  const vec3 inside = Apply(m, vec3(0));
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const vec3 a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1), d = point(r, s + 1);
      const vec3 local = glm::normalize(a + b + c + d);
      const vec4 col = colour(local, local);
      const vec3 wa = Apply(m, a), wb = Apply(m, b), wc = Apply(m, c), wd = Apply(m, d);
      // At the poles one edge of the quad shrinks to a point, so each pole row keeps one triangle
      // per segment. That makes 2 × segments × (rings - 1) faces: 6 rings of 10 segments give 100.
      if (r != rings - 1) Triangle(wa, wb, wc, col, inside);
      if (r != 0) Triangle(wa, wc, wd, col, inside);
    }
  }
}

void MeshBuilder::Frustum(const mat4& m, int sides, float r0, float r1, float height, const FaceColour& colour, int stacks,
                          bool bottomCap) {
  stacks = std::max(stacks, 1);
  auto ring = [&](int i, int level) {
    const float t = static_cast<float>(level) / static_cast<float>(stacks);
    const float a = 2 * kPi * static_cast<float>(i % sides) / static_cast<float>(sides);
    const float r = r0 + (r1 - r0) * t;
    return vec3(std::cos(a) * r, height * t, std::sin(a) * r);
  };
  const vec3 inside = Apply(m, vec3(0, height * 0.5f, 0));
  const vec3 bottom = Apply(m, vec3(0)), top = Apply(m, vec3(0, height, 0));
  for (int i = 0; i < sides; ++i) {
    for (int level = 0; level < stacks; ++level) {
      const vec3 a = ring(i, level), b = ring(i + 1, level), c = ring(i + 1, level + 1), d = ring(i, level + 1);
      const vec3 mid = (a + b + c + d) * 0.25f;
      // The normal given to the colour function is horizontal and ignores the taper, so a cone's
      // side is coloured as if it were upright.
      const vec4 col = colour(mid, glm::normalize(vec3(mid.x, 0, mid.z)));
      const vec3 wa = Apply(m, a), wb = Apply(m, b), wc = Apply(m, c), wd = Apply(m, d);
      // Faces against the axis of the solid, not its middle, so long thin parts wind right.
      const float y = height * (static_cast<float>(level) + 0.5f) / static_cast<float>(stacks);
      const vec3 axis = Apply(m, vec3(0, y, 0));
      Triangle(wa, wb, wc, col, axis);
      // On a cone the last band's upper corners meet at the tip, leaving only one triangle to add.
      if (r1 > 0 || level + 1 < stacks) Triangle(wa, wc, wd, col, axis);
    }
    const vec3 a = ring(i, 0), b = ring(i + 1, 0), c = ring(i + 1, stacks), d = ring(i, stacks);
    if (r0 > 0 && bottomCap) Triangle(Apply(m, a), Apply(m, b), bottom, colour(vec3(0), vec3(0, -1, 0)), inside);
    if (r1 > 0) Triangle(Apply(m, d), Apply(m, c), top, colour(vec3(0, height, 0), vec3(0, 1, 0)), inside);
  }
}

void MeshBuilder::Box(const mat4& m, const vec3& size, const FaceColour& colour) {
  const vec3 h = size * 0.5f;
  const vec3 inside = Apply(m, vec3(0));
  static const std::array<vec3, 6> normals{vec3(1, 0, 0), vec3(-1, 0, 0), vec3(0, 1, 0),
                                           vec3(0, -1, 0), vec3(0, 0, 1), vec3(0, 0, -1)};
  for (const vec3& n : normals) {
    // Two axes spanning the face.
    const vec3 u = std::abs(n.y) > 0.5f ? vec3(1, 0, 0) : vec3(0, 1, 0);
    const vec3 v = glm::cross(n, u);
    // The sum has ±1 on each axis and is scaled per component. For size (2, 4, 6) and n = +X,
    // corner(-1, -1) is (1, -1, -1) × (1, 2, 3) = (1, -2, -3).
    auto corner = [&](float su, float sv) { return Apply(m, (n + u * su + v * sv) * h); };
    const vec4 col = colour(n * h, n);
    const vec3 a = corner(-1, -1), b = corner(1, -1), c = corner(1, 1), d = corner(-1, 1);
    Triangle(a, b, c, col, inside);
    Triangle(a, c, d, col, inside);
  }
}

void MeshBuilder::Boulder(const mat4& m, uint32_t seed, float roughness, const FaceColour& colour) {
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  std::array<vec3, 12> v{vec3(-1, t, 0), vec3(1, t, 0),  vec3(-1, -t, 0), vec3(1, -t, 0),
                         vec3(0, -1, t), vec3(0, 1, t),  vec3(0, -1, -t), vec3(0, 1, -t),
                         vec3(t, 0, -1), vec3(t, 0, 1),  vec3(-t, 0, -1), vec3(-t, 0, 1)};
  engine::RandomStream random(seed);
  // Corners are displaced once, before the faces read them, so neighbouring faces still meet.
  // Roughness 0.2 puts them 0.8 to 1.2 from the centre; it must stay below 1 so that no corner
  // crosses the centre.
  for (vec3& p : v) p = glm::normalize(p) * (1.0f + random.Range(-roughness, roughness));
  static const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                   {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                   {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                   {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  const vec3 inside = Apply(m, vec3(0));
  for (const auto& f : faces) {
    const vec3 a = v[f[0]], b = v[f[1]], c = v[f[2]];
    const vec3 centre = (a + b + c) / 3.0f;
    Triangle(Apply(m, a), Apply(m, b), Apply(m, c), colour(centre, glm::normalize(centre)), inside);
  }
}

void MeshBuilder::Append(const MeshBuilder& other, const mat4& m) {
  // The inverse transpose keeps normals perpendicular to their faces under uneven scaling, so `m`
  // must be invertible. Winding is copied unchanged, so `m` must not mirror. `other` must be
  // another builder, as its size is read again on each pass while this one grows.
  const mat3 normalMatrix = glm::transpose(glm::inverse(mat3(m)));
  for (size_t i = 0; i < other.positions_.size(); ++i) {
    positions_.push_back(Apply(m, other.positions_[i]));
    normals_.push_back(glm::normalize(normalMatrix * other.normals_[i]));
    colours_.push_back(other.colours_[i]);
    bends_.push_back(other.bends_[i]);
  }
}

engine::MeshPtr MeshBuilder::Build(const std::string& name) const {
  auto mesh = std::make_shared<engine::Mesh>(name);
  mesh->vertices = positions_;
  mesh->normals = normals_;
  mesh->colors = colours_;
  bool bends = false;
  for (float b : bends_) bends = bends || b != 0;
  // The uv array is filled only if some vertex bends; otherwise it stays empty and takes no
  // memory.
  if (bends) {
    mesh->uv.reserve(bends_.size());
    for (float b : bends_) mesh->uv.emplace_back(0, b);
  }
  mesh->triangles.resize(positions_.size());
  // Vertices are stored in face order without sharing, so the index list just counts up.
  for (size_t i = 0; i < positions_.size(); ++i) mesh->triangles[i] = static_cast<uint32_t>(i);
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace content
