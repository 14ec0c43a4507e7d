#include "engine/physics/ShapeQueries.h"

#include <cmath>
#include <limits>

namespace engine::shapes {

bool RaySphere(const vec3& origin, const vec3& direction, float maxDistance, const vec3& center,
               float radius, float& distance, vec3& normal) {
  if (!(radius > 0)) return false;
  const vec3 m = origin - center;
  const float b = glm::dot(m, direction);
  const float c = glm::dot(m, m) - radius * radius;
  if (c <= 0 || b > 0) return false;  // inside, or outside and heading away
  // r² minus the squared distance of closest approach: no cancellation far from the sphere.
  const vec3 across = m - direction * b;
  const float disc = radius * radius - glm::dot(across, across);
  if (disc < 0) return false;
  const float t = std::max(0.0f, -b - std::sqrt(disc));
  if (t > maxDistance) return false;
  distance = t;
  normal = (origin + direction * t - center) / radius;
  return true;
}

bool RayCapsule(const vec3& origin, const vec3& direction, float maxDistance, const vec3& a,
                const vec3& b, float radius, float& distance, vec3& normal) {
  if (!(radius > 0)) return false;
  const vec3 ba = b - a;
  const vec3 oa = origin - a;
  const float baba = glm::dot(ba, ba);
  // Inside: the origin is within `radius` of the core segment.
  const float along = baba > 0 ? glm::clamp(glm::dot(oa, ba) / baba, 0.0f, 1.0f) : 0.0f;
  const vec3 nearest = a + ba * along;
  if (glm::dot(origin - nearest, origin - nearest) <= radius * radius) return false;

  float best = std::numeric_limits<float>::infinity();
  vec3 bestNormal{0};
  // The side: an infinite cylinder, kept where the hit lies between the ends. The caps are
  // the end spheres; any sphere entry lies inside the capsule, so the nearest entry of the
  // three is the capsule's surface.
  const float bard = glm::dot(ba, direction);
  const float qa = baba - bard * bard;
  if (baba > 0 && qa > 1e-9f * baba) {
    // In double: the terms cancel badly for a far origin.
    const glm::dvec3 dba(ba), doa(oa), dd(direction);
    const double dbaba = glm::dot(dba, dba), dbard = glm::dot(dba, dd), dbaoa = glm::dot(dba, doa);
    const double qa2 = dbaba - dbard * dbard;
    const double qb = dbaba * glm::dot(dd, doa) - dbaoa * dbard;
    const double qc = dbaba * glm::dot(doa, doa) - dbaoa * dbaoa - double(radius) * radius * dbaba;
    const double h = qb * qb - qa2 * qc;
    if (h >= 0) {
      const float t = static_cast<float>((-qb - std::sqrt(h)) / qa2);
      const float y = static_cast<float>(dbaoa + t * dbard);
      if (t >= 0 && y > 0 && y < baba) {
        best = t;
        bestNormal = (oa + direction * t - ba * (y / baba)) / radius;
      }
    }
  }
  float t;
  vec3 n;
  if (RaySphere(origin, direction, best, a, radius, t, n) && t < best) best = t, bestNormal = n;
  if (RaySphere(origin, direction, best, b, radius, t, n) && t < best) best = t, bestNormal = n;
  if (!(best <= maxDistance)) return false;
  distance = best;
  normal = bestNormal;
  return true;
}

bool RayBox(const vec3& origin, const vec3& direction, float maxDistance, const vec3& center,
            const quat& rotation, const vec3& half, float& distance, vec3& normal) {
  if (!(half.x > 0 && half.y > 0 && half.z > 0)) return false;
  const quat inverse = glm::conjugate(rotation);
  const vec3 o = inverse * (origin - center);
  const vec3 d = inverse * direction;
  if (std::abs(o.x) < half.x && std::abs(o.y) < half.y && std::abs(o.z) < half.z) return false;
  float tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (std::abs(o[i]) > half[i]) return false;
      continue;
    }
    float t1 = (-half[i] - o[i]) / d[i];
    float t2 = (half[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tEnter) tEnter = t1, axis = i;
    tExit = std::min(tExit, t2);
  }
  if (axis < 0 || tEnter > tExit || tEnter < 0 || tEnter > maxDistance) return false;
  vec3 n{0};
  n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
  distance = tEnter;
  normal = rotation * n;
  return true;
}

void CapsuleBounds(const vec3& a, const vec3& b, float radius, vec3& lo, vec3& hi) {
  lo = glm::min(a, b) - vec3(radius);
  hi = glm::max(a, b) + vec3(radius);
}

}  // namespace engine::shapes
