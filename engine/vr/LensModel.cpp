#include "engine/vr/LensModel.h"

#include <algorithm>
#include <cmath>

namespace engine {

float LensModel::Distort(float r) const {
  const float r2 = r * r;
  return r * (1 + k1_ * r2 + k2_ * r2 * r2);
}

float LensModel::Slope(float r) const {
  const float r2 = r * r;
  return 1 + 3 * k1_ * r2 + 5 * k2_ * r2 * r2;
}

float LensModel::Undistort(float screenRadius) const {
  if (!std::isfinite(screenRadius)) return 0;
  if (screenRadius < 0) return -Undistort(-screenRadius);
  // The model bends gently: a dozen Newton steps settle far below a pixel; the bisection
  // bracket keeps a step from leaving the range where the model rises.
  float lo = 0, hi = kMaxRadius;
  float r = std::min(screenRadius, kMaxRadius);
  for (int i = 0; i < 30; ++i) {
    const float error = Distort(r) - screenRadius;
    if (std::fabs(error) < 1e-7f) break;
    if (error > 0) {
      hi = r;
    } else {
      lo = r;
    }
    const float slope = Slope(r);
    float next = slope > 1e-6f ? r - error / slope : (lo + hi) / 2;
    if (!(next > lo && next < hi)) next = (lo + hi) / 2;
    r = next;
  }
  return r;
}

}  // namespace engine
