/*
 * Turns a holder's descendants into an ordered route, and feeds such a route to a spline
 * interpolator. Names are parsed to integers, paired with their transforms and sorted by number,
 * so hierarchy order matters only between equal numbers. The two halves are not linked here:
 * GetTransforms returns a list, and the caller passes a list and an interpolator to
 * SetupSplineInterpolator. Start stores this object's own interpolator in mSplineInterp, which the
 * setup does not read.
 */
#include "game/animals/WayPointManager.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/animals/SplineInterpolator.h"

using engine::Transform;

namespace {

// Appends in depth-first order, each child before its own children; `t` itself is not added.
void Gather(const Transform& t, std::vector<Transform*>& out) {
  for (Transform* child : t.children()) {
    out.push_back(child);
    Gather(*child, out);
  }
}

}  // namespace

bool WayPointManager::ParseWayPointNumber(const std::string& name, int32_t& number) {
  size_t begin = 0, end = name.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(name[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(name[end - 1]))) --end;
  if (begin == end) return false;
  const std::string digits = name.substr(begin, end - begin);
  size_t first = digits[0] == '+' || digits[0] == '-' ? 1 : 0;
  if (first == digits.size()) return false;
  // Checking the characters first means strtoll reads the whole string: " 12 " and "+7" pass, "3a"
  // and "1.5" fail.
  for (size_t i = first; i < digits.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(digits[i]))) return false;
  }
  // strtoll does not clear errno on success, so a stale ERANGE would reject a good number.
  errno = 0;
  const long long value = std::strtoll(digits.c_str(), nullptr, 10);
  if (errno == ERANGE || value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return false;
  }
  number = static_cast<int32_t>(value);
  return true;
}

std::vector<Transform*> WayPointManager::SortedByNumericName(const Transform& holder) {
  std::vector<Transform*> all;
  Gather(holder, all);
  std::vector<std::pair<int32_t, Transform*>> numbered;
  numbered.reserve(all.size());
  for (Transform* t : all) {
    int32_t n;
    if (ParseWayPointNumber(t->name(), n)) {
      numbered.emplace_back(n, t);
    } else {
      engine::Log::WarningOnce("waypoint-name-" + holder.name() + "/" + t->name(),
                               "Waypoint \"" + t->name() + "\" under \"" + holder.name() +
                                   "\" is not named by a whole number; the route leaves it out.");
    }
  }
  // Stable, so names with the same number, such as "7" and "07", keep their depth-first order.
  std::stable_sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Transform*> sorted;
  sorted.reserve(numbered.size());
  for (const auto& [n, t] : numbered) sorted.push_back(t);
  return sorted;
}

std::vector<Transform*> WayPointManager::GetTransforms() {
  std::vector<Transform*> sorted = SortedByNumericName(*transform());
  SplineSoftnessFactor = 3 * static_cast<int>(sorted.size());
  return sorted;
}

bool WayPointManager::SetupSplineInterpolator(SplineInterpolator* interpolator, const std::vector<Transform*>& objects) {
  const int n = static_cast<int>(objects.size());
  const int c = CloseSpline ? 1 : 0;
  // Tested before Reset, so a refused call leaves the interpolator untouched.
  if (!interpolator || n + c - 1 < 1 || std::count(objects.begin(), objects.end(), nullptr) > 0) {
    engine::Log::Warning("Path \"" + name() + "\" has too few waypoints for a spline (" + std::to_string(n) +
                         (CloseSpline ? ", closed" : ", open") + ") or no interpolator; none was laid.");
    return false;
  }
  interpolator->Reset();
  // n + c - 1 is the number of segments. With Duration 10, five points on an open path stand 2.5 s
  // apart and the last falls at 10; closed, they stand 2 s apart, the last at 8, and AutoClose
  // gets 10.
  const float step = Duration / static_cast<float>(n + c - 1);
  for (int i = 0; i < n; ++i) {
    const Transform* t = objects[static_cast<size_t>(i)];
    interpolator->AddPoint(t->position(), t->rotation(), static_cast<float>(i) * step, {0, 1});
  }
  if (CloseSpline) interpolator->AutoClose(static_cast<float>(n) * step);
  return true;
}

void WayPointManager::Start() { mSplineInterp = GetComponent<SplineInterpolator>(); }
