#include "engine/vr/DistortionMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The distance inside the nearer of the image's border and the lens's ellipse, in fade widths:
// 1 and more fully lit, 0 and less black. Not clamped here: the GPU clamps after interpolating,
// so the edge is a smooth curve instead of the steps a clamped value gives across a cell.
float EdgeFade(const EyeLayout& eye, const vec2& t) {
  const EyeFrustum& f = eye.frustum;
  const float toBorder = std::min({t.x + f.left, f.right - t.x, t.y + f.bottom, f.top - t.y});
  const EyeFrustum& l = eye.lensField;
  const float ax = t.x < 0 ? l.left : l.right, ay = t.y < 0 ? l.bottom : l.top;
  const float rho = std::sqrt((t.x / ax) * (t.x / ax) + (t.y / ay) * (t.y / ay));
  const float toLensEdge = (1 - rho) * std::min(ax, ay);
  return std::min(toBorder, toLensEdge) / DistortionMesh::kFadeWidth;
}

}  // namespace

DistortionMesh DistortionMesh::Build(const StereoLayout& layout, int eyeIndex, int resolution) {
  DistortionMesh m;
  const int n = std::clamp(resolution, 2, 256);
  m.resolution_ = n;
  const EyeLayout& eye = layout.eyes[std::clamp(eyeIndex, 0, 1)];
  const PixelRect& v = eye.viewport;
  m.origin_ = {static_cast<float>(v.x), static_cast<float>(v.y)};
  // n vertices span n - 1 cells, so the last one lands on the viewport's far edge; the clamp to at
  // least 2 keeps the divisor above zero.
  m.cell_ = {static_cast<float>(v.width) / static_cast<float>(n - 1), static_cast<float>(v.height) / static_cast<float>(n - 1)};
  const float ppmX = layout.screen.empty() ? 1 : layout.screen.pixelsPerMetreX();
  const float ppmY = layout.screen.empty() ? 1 : layout.screen.pixelsPerMetreY();
  m.positions_.reserve(static_cast<size_t>(n * n));
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const vec2 pixel = m.origin_ + vec2(static_cast<float>(i), static_cast<float>(j)) * m.cell_;
      const vec2 fromLens = (pixel - eye.lensCentrePixels) / vec2(ppmX, ppmY);  // metres
      const vec2 screenTangent = fromLens / layout.screenToLens;
      const float rs = glm::length(screenTangent);
      // Only the radius is corrected, the direction stays; at the centre the ratio would be 0 / 0,
      // so the tangent passes unchanged.
      const vec2 eyeTangent = rs > 1e-6f ? screenTangent * (layout.lens.Undistort(rs) / rs) : screenTangent;
      m.positions_.push_back(pixel);
      m.uv_.push_back(TangentToImage(eye.frustum, eyeTangent));
      m.fade_.push_back(EdgeFade(eye, eyeTangent));
    }
  }
  for (int j = 0; j + 1 < n; ++j) {
    for (int i = 0; i + 1 < n; ++i) {
      const auto a = static_cast<uint32_t>(j * n + i), b = a + 1, c = a + static_cast<uint32_t>(n), d = c + 1;
      m.triangles_.insert(m.triangles_.end(), {a, c, b, b, c, d});
    }
  }
  return m;
}

bool DistortionMesh::Sample(const vec2& pixel, vec2& uv, float& fade) const {
  if (resolution_ < 2) return false;
  const vec2 g = (pixel - origin_) / cell_;
  const float last = static_cast<float>(resolution_ - 1);
  if (!(g.x >= 0 && g.y >= 0 && g.x <= last && g.y <= last)) return false;
  const int i = std::min(static_cast<int>(g.x), resolution_ - 2), j = std::min(static_cast<int>(g.y), resolution_ - 2);
  const float fx = g.x - static_cast<float>(i), fy = g.y - static_cast<float>(j);
  const size_t a = static_cast<size_t>(j * resolution_ + i), b = a + 1, c = a + static_cast<size_t>(resolution_), d = c + 1;
  // The same two triangles per cell as the index list: (a, c, b) below the diagonal, (b, c, d) above.
  if (fx + fy <= 1) {
    uv = uv_[a] + (uv_[b] - uv_[a]) * fx + (uv_[c] - uv_[a]) * fy;
    fade = fade_[a] + (fade_[b] - fade_[a]) * fx + (fade_[c] - fade_[a]) * fy;
  } else {
    uv = uv_[d] + (uv_[c] - uv_[d]) * (1 - fx) + (uv_[b] - uv_[d]) * (1 - fy);
    fade = fade_[d] + (fade_[c] - fade_[d]) * (1 - fx) + (fade_[b] - fade_[d]) * (1 - fy);
  }
  fade = std::clamp(fade, 0.0f, 1.0f);
  return true;
}

}  // namespace engine
