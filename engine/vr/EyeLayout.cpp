/*
 * Turns a viewer profile and a screen's physical size into viewports, lens centres and asymmetric
 * frusta, which the projection, the tangent conversions and the target size then read. Frustum
 * sides are stored as positive extents, so left and bottom are added where a signed edge would be
 * subtracted. For an empty screen the eyes keep their defaults and EyeTargetSize returns a fixed
 * small square.
 */
#include "engine/vr/EyeLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// How far the eye sees towards a screen edge `distance` metres from the lens centre.
float ScreenLimit(const StereoLayout& layout, float distance) {
  // A lens centre beyond its edge gives a negative distance and so a negative tangent; the floor
  // keeps the frustum side positive.
  return std::max(layout.lens.Undistort(distance / layout.screenToLens), StereoLayout::kSmallestTangent);
}

// The lower clamp keeps the tangent above zero (about 0.017), the upper one stays clear of the
// pole at 90 degrees.
float Tan(float degrees) { return std::tan(std::clamp(degrees, 1.0f, 80.0f) * math::kDeg2Rad); }

}  // namespace

StereoLayout ComputeStereoLayout(const ViewerProfile& viewer, const ScreenGeometry& screen) {
  StereoLayout layout;
  layout.screen = screen;
  layout.lens = viewer.lens;
  // Kept above zero because ScreenLimit divides by it; this and the lens must be set before the
  // loop calls it.
  layout.screenToLens = std::max(viewer.screenToLens, 0.005f);
  if (screen.empty()) return layout;
  const float w = screen.widthMetres, h = screen.heightMetres;
  const int half = screen.widthPixels / 2;
  for (int eye = 0; eye < 2; ++eye) {
    EyeLayout& e = layout.eyes[eye];
    const float side = eye == 0 ? -1.0f : 1.0f;
    e.lensCentreMetres = {w / 2 + side * viewer.interLensDistance / 2, h / 2};
    e.lensCentrePixels = {e.lensCentreMetres.x * screen.pixelsPerMetreX(), e.lensCentreMetres.y * screen.pixelsPerMetreY()};
    // With an odd width the right eye takes the spare pixel: 2341 splits into 1170 and 1171.
    e.viewport = {eye == 0 ? 0 : half, 0, eye == 0 ? half : screen.widthPixels - half, screen.heightPixels};
    const float leftEdge = eye == 0 ? 0 : w / 2;
    const float rightEdge = eye == 0 ? w / 2 : w;
    const float outer = Tan(viewer.outerHalfAngle), inner = Tan(viewer.innerHalfAngle);
    // The outer angle faces away from the nose: left for eye 0, right for eye 1.
    e.lensField = {eye == 0 ? outer : inner, eye == 0 ? inner : outer, Tan(viewer.lowerHalfAngle), Tan(viewer.upperHalfAngle)};
    e.frustum.left = std::min(e.lensField.left, ScreenLimit(layout, e.lensCentreMetres.x - leftEdge));
    e.frustum.right = std::min(e.lensField.right, ScreenLimit(layout, rightEdge - e.lensCentreMetres.x));
    e.frustum.bottom = std::min(e.lensField.bottom, ScreenLimit(layout, e.lensCentreMetres.y));
    e.frustum.top = std::min(e.lensField.top, ScreenLimit(layout, h - e.lensCentreMetres.y));
  }
  return layout;
}

mat4 EyeProjection(const EyeFrustum& f, float nearPlane, float farPlane) {
  nearPlane = std::max(nearPlane, 1e-4f);
  farPlane = std::max(farPlane, nearPlane * 1.001f);
  // Written out: glm's left-handed frustum shifts an off-centre frustum the wrong way.
  mat4 p(0);
  p[0][0] = 2 / f.width();
  p[1][1] = 2 / f.height();
  // Recentres the asymmetric frustum: with left 1 and right 0.6 the shift is 0.25, so tangent 0.6
  // lands on 1.2 / 1.6 + 0.25 = 1.
  p[2][0] = (f.left - f.right) / f.width();
  p[2][1] = (f.bottom - f.top) / f.height();
  p[2][2] = (farPlane + nearPlane) / (farPlane - nearPlane);
  // Copies eye z into w, so points ahead (positive z) divide by their depth.
  p[2][3] = 1;
  p[3][2] = -2 * farPlane * nearPlane / (farPlane - nearPlane);
  return p;
}

vec2 TangentToImage(const EyeFrustum& f, const vec2& t) { return {(t.x + f.left) / f.width(), (t.y + f.bottom) / f.height()}; }

vec2 ImageToTangent(const EyeFrustum& f, const vec2& i) { return {i.x * f.width() - f.left, i.y * f.height() - f.bottom}; }

PixelRect EyeTargetSize(const StereoLayout& layout, int eye, float scale) {
  // Non-finite values are replaced first, as clamp would let NaN through.
  scale = std::clamp(std::isfinite(scale) ? scale : 1.0f, 0.25f, 2.0f);
  if (layout.screen.empty()) return {0, 0, 16, 16};
  const EyeFrustum& f = layout.eyes[eye].frustum;
  // Near the axis one tangent unit spans screenToLens metres of screen.
  const float w = f.width() * layout.screenToLens * layout.screen.pixelsPerMetreX() * scale;
  const float h = f.height() * layout.screenToLens * layout.screen.pixelsPerMetreY() * scale;
  return {0, 0, std::max(16, static_cast<int>(std::lround(w))), std::max(16, static_cast<int>(std::lround(h)))};
}

}  // namespace engine
