#pragma once
// The lens correction of one eye as a mesh: a grid over the eye's half of the screen whose
// texture coordinates say where in the eye's image each screen point must come from, so the
// lens's distortion undoes what the mesh did. Built once per viewer and screen (the lens
// model's inverse is found per vertex here, never per frame); the GPU only interpolates.
//
// `fade` per vertex is the distance inside the lens field and the eye's image in units of the
// fade width: 1 and more is fully lit, 0 and less black (the picture is black beyond the lens).
// The shader clamps it after interpolation.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/vr/EyeLayout.h"

namespace engine {

class DistortionMesh {
 public:
  // Vertices per side. Each small triangle costs a software rasterizer set-up and shades its
  // edge pixels twice; 24 keeps the mesh within about a pixel of the lens on 1080-high screens.
  static constexpr int kDefaultResolution = 24;
  static constexpr float kFadeWidth = 0.03f;    // tangent units over which the edge goes black

  // `resolution` vertices a side [Limit: 2..256, clamped].
  static DistortionMesh Build(const StereoLayout& layout, int eye, int resolution = kDefaultResolution);

  int resolution() const { return resolution_; }
  const std::vector<vec2>& positions() const { return positions_; }  // screen pixels, lower left 0
  const std::vector<vec2>& uv() const { return uv_; }                 // 0..1 across the eye's image
  const std::vector<float>& fade() const { return fade_; }
  const std::vector<uint32_t>& triangles() const { return triangles_; }

  // What the GPU's interpolation gives at a screen pixel inside the mesh (the eye image's
  // 0..1 coordinates and the fade, clamped to 0..1 as the shader does); false outside it.
  bool Sample(const vec2& pixel, vec2& uv, float& fade) const;

 private:
  int resolution_ = 0;
  vec2 origin_{0}, cell_{1};
  std::vector<vec2> positions_;
  std::vector<vec2> uv_;
  std::vector<float> fade_;
  std::vector<uint32_t> triangles_;
};

}  // namespace engine
