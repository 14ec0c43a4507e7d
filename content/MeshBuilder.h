#pragma once
// Collects low-poly, flat-shaded, vertex-coloured triangles for generated models. Vertices are
// never shared, so every face keeps its own colour and normal. Each vertex also carries a bend
// weight (uv.y) for the swaying vegetation shaders: 0 at the root.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace content {

using engine::mat3;
using engine::mat4;
using engine::vec2;
using engine::vec3;
using engine::vec4;

// Colour of one face from its centre and outward normal, in the solid's own space.
using FaceColour = std::function<vec4(const vec3& centre, const vec3& normal)>;

class MeshBuilder {
 public:
  // Bend weights grow linearly with height above the model's root: weight = y × bendPerMetre.
  float bendPerMetre = 0;

  // One face, wound so that it faces away from the point `inside`.
  void Triangle(const vec3& a, const vec3& b, const vec3& c, const vec4& colour, const vec3& inside);
  // Seen from both sides (blades of grass, leaves): two faces.
  void DoubleSidedTriangle(const vec3& a, const vec3& b, const vec3& c, const vec4& colour);

  // An ellipsoid of `rings` × `segments` faces around the unit sphere, placed by `m`.
  void Ellipsoid(const mat4& m, int rings, int segments, const FaceColour& colour);
  // A tapered prism along +Y from radius r0 at y = 0 to r1 at y = height (r1 = 0: a cone),
  // capped, placed by `m`, in `stacks` bands along its length. Parts that stand on something
  // leave out their bottom cap.
  void Frustum(const mat4& m, int sides, float r0, float r1, float height, const FaceColour& colour, int stacks = 1,
               bool bottomCap = true);
  void Box(const mat4& m, const vec3& size, const FaceColour& colour);
  // A lumpy low-poly boulder of unit radius (an icosahedron with displaced corners).
  void Boulder(const mat4& m, uint32_t seed, float roughness, const FaceColour& colour);

  // Adds another builder's faces placed by `m`; their bend weights are kept.
  void Append(const MeshBuilder& other, const mat4& m);

  int triangleCount() const { return static_cast<int>(positions_.size() / 3); }
  bool empty() const { return positions_.empty(); }
  engine::MeshPtr Build(const std::string& name) const;

  static FaceColour Solid(const vec4& colour);

 private:
  void Vertex(const vec3& p, const vec4& c);
  std::vector<vec3> positions_;
  std::vector<vec3> normals_;
  std::vector<vec4> colours_;
  std::vector<float> bends_;
};

// A small deterministic hash of a point to 0..1, for per-face colour variation.
float Hash01(const vec3& p, uint32_t salt = 0);
// `c` brightened or darkened by up to ±amount, by the hash of `p`.
vec4 Jitter(const vec4& c, const vec3& p, float amount, uint32_t salt = 0);
// A colour from 0..255 components.
vec4 Rgb(int r, int g, int b);
// A transform from position, Euler angles (degrees) and scale.
mat4 Place(const vec3& position, const vec3& euler = vec3(0), const vec3& scale = vec3(1));

}  // namespace content
