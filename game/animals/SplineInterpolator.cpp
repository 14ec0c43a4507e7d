/*
 * Builds a list of timed points and samples a position or rotation from it at a given time. Reset
 * opens the list, AddPoint and AutoClose fill and join it, and StartInterpolation stops further
 * changes. Both samplers go through Locate, which finds the segment and its eased progress, so
 * position and rotation stay matched; the position also takes tangents from Velocity. Sampling
 * does not check the mode, only that points exist.
 */
#include "game/animals/SplineInterpolator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

using engine::quat;
using engine::vec2;
using engine::vec3;

void SplineInterpolator::Reset() {
  points_.clear();
  closed_ = false;
  closeTime_ = 0;
  mode_ = Mode::Accepting;
}

bool SplineInterpolator::AddPoint(const vec3& position, const quat& rotation, float time, const vec2& easeInOut) {
  if (mode_ != Mode::Accepting || closed_) {
    engine::Log::WarningOnce("spline-add-refused", "A spline point was added before a reset or after the path was "
                                                   "closed or started; it was left out.");
    return false;
  }
  // Rising times keep every segment's length above zero, which Locate and Velocity divide by. The
  // negated comparison refuses equal times too.
  if (!engine::math::IsFinite(position) || !engine::math::IsFinite(rotation) || !std::isfinite(time) ||
      !std::isfinite(easeInOut.x) || !std::isfinite(easeInOut.y) ||
      (!points_.empty() && !(time > points_.back().time))) {
    engine::Log::WarningOnce("spline-bad-point", "A spline point had a non-finite value or a time not after the "
                                                 "previous point's; it was left out.");
    return false;
  }
  // The second share is raised to at least the first, so (0.7, 0.3) is stored as (0.7, 0.7).
  const float in = std::clamp(easeInOut.x, 0.0f, 1.0f);
  points_.push_back({position, engine::math::Normalized(rotation), time, {in, std::clamp(easeInOut.y, in, 1.0f)}});
  return true;
}

bool SplineInterpolator::AutoClose(float joiningTime) {
  if (mode_ != Mode::Accepting || points_.empty() || !(joiningTime > points_.back().time) || !std::isfinite(joiningTime)) {
    engine::Log::WarningOnce("spline-close-refused", "A spline could not be closed: it has no points, is not being "
                                                     "built, or the joining time is not after its last point.");
    return false;
  }
  closed_ = true;
  closeTime_ = joiningTime;
  return true;
}

bool SplineInterpolator::StartInterpolation() {
  if (mode_ != Mode::Accepting || points_.size() < (closed_ ? 1u : 2u)) {
    engine::Log::WarningOnce("spline-too-short", "A spline path needs two points (one when closed) to interpolate; "
                                                 "it stays where it is.");
    return false;
  }
  mode_ = Mode::Running;
  return true;
}

float SplineInterpolator::endTime() const {
  if (points_.empty()) return 0;
  return closed_ ? closeTime_ : points_.back().time;
}

// With (0.25, 0.75) the top speed v is 4/3, and the three phases cover 1/6, 2/3 and 1/6 of the
// segment. Neither division can meet zero: with a = 0 the first branch is never taken, and with b
// = 1 the last one is not reached.
float SplineInterpolator::Ease(float u, const vec2& easeInOut) {
  if (u <= 0) return 0;
  if (u >= 1) return 1;
  const float a = easeInOut.x, b = easeInOut.y;
  // A trapezoid of speed: rising over [0, a], level over [a, b], falling over [b, 1].
  const float v = 2 / (1 + b - a);
  if (u < a) return v * u * u / (2 * a);
  if (u <= b) return v * (a / 2 + (u - a));
  const float r = u - b;
  return std::min(1.0f, v * (a / 2 + (b - a) + r - r * r / (2 * (1 - b))));
}

// Needs at least one point; the samplers check that first.
SplineInterpolator::Span SplineInterpolator::Locate(float time) const {
  const int n = static_cast<int>(points_.size());
  if (n == 1) return {0, 0, 0};
  const float start = points_.front().time;
  if (closed_) {
    const float period = closeTime_ - start;
    // With a first time of 0 and a joining time of 5, time 6 is sampled as 1.
    time = start + engine::math::Repeat(time - start, period);
  } else if (time >= points_.back().time) {
    return {n - 1, n - 1, 0};
  }
  if (time <= start) return {0, 1 % n, 0};
  // The segment that starts at the last point whose time is not after `time`.
  const auto after = std::upper_bound(points_.begin(), points_.end(), time,
                                      [](float t, const Point& p) { return t < p.time; });
  // For times 0, 2 and 5, time 2 finds index 2 and so starts from point 1. After the last point of
  // a closed path, `to` becomes 0 and the segment ends at closeTime_.
  const int from = static_cast<int>(after - points_.begin()) - 1;
  const int to = from + 1 < n ? from + 1 : 0;
  const float end = from + 1 < n ? points_[static_cast<size_t>(to)].time : closeTime_;
  const float u = (time - points_[static_cast<size_t>(from)].time) / (end - points_[static_cast<size_t>(from)].time);
  return {from, to, Ease(u, points_[static_cast<size_t>(from)].ease)};
}

// Slope between the two neighbours of `i`; an end of an open path uses the point itself for the
// missing side. On a closed path with times 0, 2, 4 and joining time 6, point 0 takes point 2 at
// time -2 and point 1 at time 2. Index n gives the same slope one period later, so the join has no
// kink.
vec3 SplineInterpolator::Velocity(int i) const {
  const int n = static_cast<int>(points_.size());
  const float period = closeTime_ - points_.front().time;
  auto at = [&](int k, vec3& p, float& t) {
    if (k < 0 || k >= n) {
      if (!closed_) return false;
      const int wrapped = (k % n + n) % n;
      p = points_[static_cast<size_t>(wrapped)].position;
      t = points_[static_cast<size_t>(wrapped)].time + (k < 0 ? -period : period);
      return true;
    }
    p = points_[static_cast<size_t>(k)].position;
    t = points_[static_cast<size_t>(k)].time;
    return true;
  };
  vec3 a, b;
  float ta = 0, tb = 0;
  if (!at(i - 1, a, ta)) at(i, a, ta);
  if (!at(i + 1, b, tb)) at(i, b, tb);
  return tb > ta ? (b - a) / (tb - ta) : vec3(0);
}

vec3 SplineInterpolator::GetPosition(float time) const {
  if (points_.empty()) return vec3(0);
  const Span s = Locate(time);
  const Point& p0 = points_[static_cast<size_t>(s.from)];
  const Point& p1 = points_[static_cast<size_t>(s.to)];
  if (s.from == s.to || s.u <= 0) return p0.position;
  if (s.u >= 1) return p1.position;
  const float end = s.to == 0 ? closeTime_ : p1.time;
  const float d = end - p0.time;
  const float u = s.u, u2 = u * u, u3 = u2 * u;
  const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
  // Velocities are per unit of time while u runs from 0 to 1, so the segment length d scales them.
  // A `to` of 0 is passed as n to get the neighbours' times after the wrap.
  return h00 * p0.position + h10 * d * Velocity(s.from) + h01 * p1.position + h11 * d * Velocity(s.to == 0 ? static_cast<int>(points_.size()) : s.to);
}

quat SplineInterpolator::GetRotation(float time) const {
  if (points_.empty()) return engine::math::kIdentity;
  const Span s = Locate(time);
  const Point& p0 = points_[static_cast<size_t>(s.from)];
  if (s.from == s.to || s.u <= 0) return p0.rotation;
  const Point& p1 = points_[static_cast<size_t>(s.to)];
  if (s.u >= 1) return p1.rotation;
  return engine::math::Slerp(p0.rotation, p1.rotation, s.u);
}
