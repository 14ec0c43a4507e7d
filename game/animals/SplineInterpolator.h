#pragma once
// A timed path through points. Each point has a position, a rotation, a time and an ease pair:
// positions follow a Catmull-Rom curve (in Hermite form, so the curve passes through every
// point exactly at its time), rotations are interpolated spherically, and within the segment
// that starts at a point the progress is eased by that point's pair (in, out): speeding up
// from rest over the first `in` of the segment and slowing to rest after `out`; (0, 1) is
// an even pace.
//
// Points are accepted only after Reset() and until StartInterpolation(); their times must
// rise. AutoClose(t) joins the last point back to the first at time t. Sampling before the
// first time gives the first point; after the last, the last point of an open path, and a
// closed path repeats. A path of fewer than two points (one, when closed) cannot start.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

class SplineInterpolator final : public engine::Component {
 public:
  enum class Mode { Reset, Accepting, Running };

  struct Point {
    engine::vec3 position;
    engine::quat rotation;
    float time;
    engine::vec2 ease;  // (in, out) as shares of the segment, 0 <= in <= out <= 1
  };

  void Reset();
  // False (logged once) outside Accepting, for a non-finite value, or for a time not after
  // the previous point's.
  bool AddPoint(const engine::vec3& position, const engine::quat& rotation, float time, const engine::vec2& easeInOut);
  // Joins the path back to its first point at `joiningTime`; false without points or for a
  // time not after the last point's.
  bool AutoClose(float joiningTime);
  // Ends the adding; false when the path is too short to interpolate.
  bool StartInterpolation();

  Mode mode() const { return mode_; }
  bool closed() const { return closed_; }
  const std::vector<Point>& points() const { return points_; }
  // The time the path ends (the joining time when closed), 0 without points.
  float endTime() const;

  engine::vec3 GetPosition(float time) const;
  engine::quat GetRotation(float time) const;

  // The share of a segment covered after `u` of its time under the ease pair.
  static float Ease(float u, const engine::vec2& easeInOut);

 private:
  struct Span {
    int from;
    int to;
    float u;  // 0..1 through the segment, eased
  };
  Span Locate(float time) const;
  // The point after / before `i`, with its time shifted by a period when the path wraps.
  engine::vec3 Velocity(int i) const;

  Mode mode_ = Mode::Reset;
  std::vector<Point> points_;
  bool closed_ = false;
  float closeTime_ = 0;
};
