/*
 * Builds, reads back and blends rotations through glm, next to scalar and vector helpers that work
 * in degrees. Degenerate input gets a plain answer in place of NaN: the rotation builders return
 * identity for a zero direction, mostly by testing what SafeNormalize gives back. The clamped
 * forms of interpolation rest on Clamp01, and the stepping helpers stop exactly on their target.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

namespace engine::math {
namespace {

float Wrap360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f) a -= 360.0f;
  // Tiny negative values round to 360 above; fold them back to 0.
  if (a > 359.9999f) a = 0;
  return a;
}

}  // namespace

quat Euler(float x, float y, float z) {
  const quat qx = glm::angleAxis(x * kDeg2Rad, kRight);
  const quat qy = glm::angleAxis(y * kDeg2Rad, kUp);
  const quat qz = glm::angleAxis(z * kDeg2Rad, kForward);
  return qy * qx * qz;
}

vec3 ToEuler(const quat& q) {
  // R = Ry·Rx·Rz; glm matrices are column-major, so m[c][r] is row r, column c.
  const mat3 m = glm::mat3_cast(glm::normalize(q));
  // In this order the element is -sin x. Rounding can push it just past 1, where asin would give
  // NaN.
  const float sx = Clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y;
  float z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: z and y turn about the same axis; put it all in y.
    z = 0;
    // With z at 0 the first column is (cos y, 0, -sin y), which still gives y when the usual terms
    // vanish.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

quat AngleAxis(float degrees, const vec3& axis) {
  const vec3 n = SafeNormalize(axis);
  if (n == vec3(0)) return kIdentity;
  return glm::angleAxis(degrees * kDeg2Rad, n);
}

quat LookRotation(const vec3& forward, const vec3& up) {
  const vec3 z = SafeNormalize(forward);
  if (z == vec3(0)) return kIdentity;
  // Up cross forward gives right in these axes; swapping the two would mirror the basis.
  vec3 x = glm::cross(up, z);
  if (SqrMagnitude(x) < 1e-12f) {
    // `up` is parallel to forward: any perpendicular will do.
    x = glm::cross(std::fabs(z.y) < 0.9f ? kUp : kForward, z);
  }
  x = glm::normalize(x);
  const vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(mat3(x, y, z)));
}

quat FromToRotation(const vec3& from, const vec3& to) {
  const vec3 a = SafeNormalize(from);
  const vec3 b = SafeNormalize(to);
  if (a == vec3(0) || b == vec3(0)) return kIdentity;
  return glm::normalize(glm::rotation(a, b));
}

quat SlerpUnclamped(const quat& a, const quat& b, float t) {
  return glm::normalize(glm::slerp(a, b, t));
}

quat Slerp(const quat& a, const quat& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

float Angle(const quat& a, const quat& b) {
  // The absolute value is needed because q and -q are the same rotation. The cut-off makes angles
  // under about 0.16 degrees read as 0.
  const float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  // Float rounding leaves equal rotations a few hundredths of a degree apart; call them equal.
  if (d > 1.0f - 1e-6f) return 0;
  return 2.0f * std::acos(d) * kRad2Deg;
}

float Angle(const vec3& from, const vec3& to) {
  const float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denom < 1e-15f) return 0;
  return std::acos(Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

quat RotateTowards(const quat& from, const quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  // Avoids dividing by zero and lands exactly on the target. At 90 degrees apart with a step of
  // 30, t is 1/3.
  if (angle == 0) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

quat Normalized(const quat& q) {
  const float len = glm::length(q);
  // Written as a negation so that a NaN length also gives identity.
  if (!(len > 1e-12f)) return kIdentity;
  return q / len;
}

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float InverseLerp(float a, float b, float v) {
  // Avoids a division by zero. A falling range works too: from 10 to 0, the value 2 gives 0.8.
  if (a == b) return 0;
  return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float Repeat(float t, float length) {
  if (length <= 0) return 0;
  // The floor wraps negatives upwards: -30 with length 360 gives 330. Rounding can make a tiny
  // negative come out as `length` itself.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
  // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, folded to -20.
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

vec3 Lerp(const vec3& a, const vec3& b, float t) { return a + (b - a) * Clamp01(t); }

vec3 MoveTowards(const vec3& current, const vec3& target, float maxDistance) {
  const vec3 d = target - current;
  const float dist = Magnitude(d);
  // The zero test matters for a negative step, which would otherwise divide by zero when already
  // there.
  if (dist <= maxDistance || dist == 0) return target;
  return current + d / dist * maxDistance;
}

float SqrMagnitude(const vec3& v) { return glm::dot(v, v); }
float Magnitude(const vec3& v) { return std::sqrt(SqrMagnitude(v)); }

vec3 SafeNormalize(const vec3& v) {
  const float len = Magnitude(v);
  if (!(len > 1e-6f) || !std::isfinite(len)) return vec3(0);
  return v / len;
}

vec3 ProjectOnPlane(const vec3& v, const vec3& normal) {
  // The normal need not have length 1, as the dot product is divided by its squared length.
  const float sq = SqrMagnitude(normal);
  if (sq < 1e-12f) return v;
  return v - normal * (glm::dot(v, normal) / sq);
}

bool IsFinite(float v) { return std::isfinite(v); }
bool IsFinite(const vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(const quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace engine::math
