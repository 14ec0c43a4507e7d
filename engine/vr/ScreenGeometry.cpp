/*
 * Derives a screen's physical size from its pixel counts and density, taking pixels as square; a
 * count of zero or less yields the default geometry.
 */
#include "engine/vr/ScreenGeometry.h"

#include <cmath>

namespace engine {

ScreenGeometry ScreenGeometry::FromPixels(int width, int height, float dpi) {
  ScreenGeometry g;
  if (width <= 0 || height <= 0) return g;
  g.widthPixels = width;
  g.heightPixels = height;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float diagonalPixels = std::sqrt(w * w + h * h);
  float diagonalInches = kDefaultDiagonalInches;
  // A density that is unusable or implies too large a diagonal leaves the default diagonal in
  // place.
  if (dpi > 0 && std::isfinite(dpi) && diagonalPixels / dpi <= kLargestPhoneInches) diagonalInches = diagonalPixels / dpi;
  const float metresPerPixel = diagonalInches * kMetresPerInch / diagonalPixels;
  g.widthMetres = w * metresPerPixel;
  g.heightMetres = h * metresPerPixel;
  return g;
}

}  // namespace engine
