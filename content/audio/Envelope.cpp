/*
 * Evaluates piecewise-linear curves, either at a single time by binary search or as a whole run of
 * samples by walking the segments once. Both rely on the constructor having sorted the points by
 * time. The decay constructor at the end turns a time constant into a per-sample factor.
 */
#include "content/audio/Envelope.h"

#include <algorithm>
#include <cmath>

namespace content::audio {

Envelope::Envelope(float constant) : points_{{0, constant}} {}

Envelope::Envelope(std::initializer_list<Point> points) : points_(points) {
  // Stable, so two points at the same time keep their given order and form a jump from the first
  // value to the second.
  std::stable_sort(points_.begin(), points_.end(), [](const Point& a, const Point& b) { return a.time < b.time; });
}

float Envelope::At(float time) const {
  if (points_.empty()) return 0;
  if (time <= points_.front().time) return points_.front().value;
  if (time >= points_.back().time) return points_.back().value;
  // The early returns above ensure that the point found is neither the first nor past the end, so
  // both neighbours exist. Between (0, 0) and (1, 10), time 0.25 gives 2.5.
  const auto next =
      std::upper_bound(points_.begin(), points_.end(), time, [](float t, const Point& p) { return t < p.time; });
  const Point& b = *next;
  const Point& a = *(next - 1);
  const float span = b.time - a.time;
  return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
}

Signal Envelope::Render(size_t count, float span) const {
  Signal out(count);
  if (points_.empty() || count == 0) return out;
  // Walk the segments in step with time instead of searching for every sample.
  size_t segment = 0;
  // Divides by count, not count - 1, so the last sample falls one step short of span.
  const float dt = span / static_cast<float>(count);
  for (size_t i = 0; i < count; ++i) {
    const float t = dt * static_cast<float>(i);
    while (segment + 1 < points_.size() && points_[segment + 1].time <= t) ++segment;
    if (segment + 1 >= points_.size() || t <= points_[segment].time) {
      out[i] = t <= points_.front().time ? points_.front().value : points_[segment].value;
      continue;
    }
    const Point& a = points_[segment];
    const Point& b = points_[segment + 1];
    out[i] = a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time);
  }
  return out;
}

Envelope Envelope::Scaled(float factor) const {
  Envelope scaled = *this;
  for (Point& p : scaled.points_) p.value *= factor;
  return scaled;
}

// The floor keeps a zero time constant from dividing by zero; it then decays almost at once.
ExpDecay::ExpDecay(float timeConstantSeconds, float start)
    : value_(start), factor_(std::exp(-1.0f / (std::max(timeConstantSeconds, 1e-5f) * kSampleRate))) {}

}  // namespace content::audio
