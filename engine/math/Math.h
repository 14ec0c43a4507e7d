#pragma once
// Vector and rotation helpers in the engine's conventions: left-handed, +Y up, +Z forward,
// +X right. A positive turn about +Y turns +Z towards +X. Euler angles (x, y, z) in degrees
// mean z about the z axis, then x about the x axis, then y about the y axis (fixed axes);
// read-back angles lie in [0, 360). `a * b` applies b first.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using glm::mat3;
using glm::mat4;
using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline constexpr vec3 kForward{0, 0, 1};
inline constexpr vec3 kBack{0, 0, -1};
inline constexpr vec3 kUp{0, 1, 0};
inline constexpr vec3 kDown{0, -1, 0};
inline constexpr vec3 kRight{1, 0, 0};
inline constexpr vec3 kLeft{-1, 0, 0};
inline const quat kIdentity{1, 0, 0, 0};

quat Euler(float x, float y, float z);
inline quat Euler(const vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
// The Euler angles of `q`, each in [0, 360).
vec3 ToEuler(const quat& q);

quat AngleAxis(float degrees, const vec3& axis);
// The rotation that turns +Z to `forward` and +Y as near `up` as it can; identity for a zero
// forward.
quat LookRotation(const vec3& forward, const vec3& up = kUp);
quat FromToRotation(const vec3& from, const vec3& to);
// Spherical interpolation; `t` is clamped to [0, 1].
quat Slerp(const quat& a, const quat& b, float t);
quat SlerpUnclamped(const quat& a, const quat& b, float t);
quat RotateTowards(const quat& from, const quat& to, float maxDegrees);
// Angle between two rotations in degrees: 2·acos(min(|dot|, 1)).
float Angle(const quat& a, const quat& b);
// Angle between two directions in degrees (0 when either is zero).
float Angle(const vec3& from, const vec3& to);
quat Normalized(const quat& q);

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float SmoothStep(float from, float to, float t);

vec3 Lerp(const vec3& a, const vec3& b, float t);  // t clamped
vec3 MoveTowards(const vec3& current, const vec3& target, float maxDistance);
float SqrMagnitude(const vec3& v);
float Magnitude(const vec3& v);
// `v` scaled to length 1, or zero when it is (nearly) zero.
vec3 SafeNormalize(const vec3& v);
vec3 ProjectOnPlane(const vec3& v, const vec3& normal);

bool IsFinite(float v);
bool IsFinite(const vec3& v);
bool IsFinite(const quat& q);

}  // namespace math
}  // namespace engine
