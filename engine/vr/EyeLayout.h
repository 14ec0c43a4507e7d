#pragma once
// Where each eye looks on the screen and how much it sees, derived from a viewer and a
// screen by pure functions. Lengths are metres, angles are tangents from the lens axis
// (x right, y up), eye 0 is the left one.
//
// Each eye owns half of the screen; its lens centre sits half the inter-lens distance either
// side of the middle, at half height. What the eye sees is bounded by the lens's own field
// and by the edges of its half of the screen seen through the lens, whichever is nearer, so
// the frustum is asymmetric (less towards the nose on most phones). Tangents are the same
// unit across and up, so the image keeps its true aspect on any screen shape.
#include "engine/math/Math.h"
#include "engine/vr/ScreenGeometry.h"
#include "engine/vr/ViewerProfile.h"

namespace engine {

struct EyeFrustum {
  // Tangents of the angles to each side; all positive for a frustum that holds the axis.
  float left = 1, right = 1, bottom = 1, top = 1;
  float width() const { return left + right; }
  float height() const { return bottom + top; }
};

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct EyeLayout {
  EyeFrustum frustum;
  // The ellipse the lens lets through, as tangents across (towards this side) and up.
  EyeFrustum lensField;
  vec2 lensCentreMetres{0};  // from the screen's lower-left corner
  vec2 lensCentrePixels{0};
  PixelRect viewport;  // this eye's half of the screen
};

struct StereoLayout {
  static constexpr float kSmallestTangent = 0.05f;  // a lens past its half's edge still sees a sliver

  EyeLayout eyes[2];
  float screenToLens = 0.042f;
  LensModel lens;
  ScreenGeometry screen;
};

StereoLayout ComputeStereoLayout(const ViewerProfile& viewer, const ScreenGeometry& screen);
// A left-handed projection (depth -1..1) of exactly that frustum.
mat4 EyeProjection(const EyeFrustum& frustum, float nearPlane, float farPlane);
// Eye-space tangent → 0..1 across the eye's image, and back.
vec2 TangentToImage(const EyeFrustum& frustum, const vec2& tangent);
vec2 ImageToTangent(const EyeFrustum& frustum, const vec2& image);
// The eye image's size in pixels: the screen's own density at the lens centre, times
// `scale` (0.25..2, clamped), never below 16 pixels a side.
PixelRect EyeTargetSize(const StereoLayout& layout, int eye, float scale);

}  // namespace engine
