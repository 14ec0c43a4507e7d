#pragma once
// The shaders materials are bound to, by name, and the global shader parameters every shader
// can read ("_Wind" and "_GrassWind" sway the vegetation).
//
//   "Lit"          smooth lighting, vertex colours × "_Color" × texture
//   "LitFlat"      the same with one normal per face (low-poly look)
//   "Unlit"        vertex colours × "_Color" × texture, no lighting
//   "Transparent"  like Unlit, alpha blended, drawn after opaque objects
//   "Additive"     "_TintColor" added onto the scene (flashes)
//   "Overlay"      "_Color" over everything, no depth test (full-view fades)
//   "Vegetation"   Lit, swayed by the global "_Wind" (xyz direction, w speed); each vertex
//                  bends by its uv.y (0 at the root, 1 moves by the full wind vector)
//   "Grass"        Lit, swayed by the global "_GrassWind" the same way
//   "Reticle"      the gaze ring: a ring mesh with vertex z 0 (inner) / 1 (outer), placed
//                  "_DistanceInMeters" ahead with "_InnerDiameter" / "_OuterDiameter"
//   "Particles"    camera-facing billboards, alpha blended, × "_TintColor"
//   "UI"           interface quads (texture alpha × vertex colour)
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {

enum class ShaderKind { Lit, LitFlat, Unlit, Transparent, Additive, Overlay, Vegetation, Grass, Reticle, Particles, UI, Count };

struct ShaderInfo {
  ShaderKind kind;
  const char* name;
  bool transparent;  // drawn in the second pass, back to front
  bool additive;
  bool depthTest;
  bool lit;
};

class Shader {
 public:
  // The shader of this name; unknown names are logged once and drawn as "Unlit".
  static const ShaderInfo& Find(std::string_view name);
  static const ShaderInfo& Get(ShaderKind kind);

  static void SetGlobalColor(std::string_view name, const vec4& color);
  // Transparent black when never set.
  static vec4 GetGlobalColor(std::string_view name);
  static void SetGlobalFloat(std::string_view name, float value);
  static float GetGlobalFloat(std::string_view name);
};

}  // namespace engine
