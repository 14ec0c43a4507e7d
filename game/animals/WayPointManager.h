#pragma once
// A route holder: collects the waypoints below its object sorted by their numeric names, and
// lays a timed spline through a list of objects. The helper settings describe a path overlay
// for designers; the game itself draws none.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

class SplineInterpolator;

class WayPointManager : public engine::Behaviour {
 public:
  bool ShowHelperIcons = true;
  bool ShowHelperSpline = true;
  bool CloseSpline = false;
  engine::vec4 HelperSplineColor{1, 0, 0, 1};
  int SplineSoftnessFactor = 10;
  engine::Handle<SplineInterpolator> mSplineInterp;
  float Duration = 10;

  // The descendants of this object sorted by numeric name; sets the softness factor to three
  // times their number.
  std::vector<engine::Transform*> GetTransforms();
  // Resets `interpolator` and lays the path through `objects`, spread evenly over Duration.
  // False (logged, nothing laid) for fewer than two objects on an open path or none on a
  // closed one.
  bool SetupSplineInterpolator(SplineInterpolator* interpolator, const std::vector<engine::Transform*>& objects);

  // The descendants of `holder` at any depth whose names read as signed 32-bit whole numbers
  // (spaces around and a sign allowed), sorted by that number. Others are left out (logged
  // once per holder).
  static std::vector<engine::Transform*> SortedByNumericName(const engine::Transform& holder);
  // The number a name reads as, or false.
  static bool ParseWayPointNumber(const std::string& name, int32_t& number);

  void Start() override;
};
