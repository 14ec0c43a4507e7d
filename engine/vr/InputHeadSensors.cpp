#include "engine/vr/InputHeadSensors.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// Device axes → head axes (see the header). The mapping mirrors (the device frame is
// right-handed, the engine's left-handed), so turn rates change sign as well.
vec3 DeviceToHead(const vec3& v) { return {-v.y, v.x, -v.z}; }

}  // namespace

ImuSample InputHeadSensors::FromDevice(const vec3& deviceRate, const vec3& deviceGravity, float dt) {
  return {-DeviceToHead(deviceRate), DeviceToHead(deviceGravity), dt};
}

ImuSample InputHeadSensors::FromViews(const quat& previous, const quat& now, float dt) {
  ImuSample s;
  s.dt = dt;
  s.gravity = glm::inverse(now) * vec3(0, -1, 0);
  quat delta = glm::inverse(previous) * now;  // in the head's own frame
  if (delta.w < 0) delta = -delta;
  const float sinHalf = glm::length(vec3(delta.x, delta.y, delta.z));
  if (sinHalf > 1e-7f && dt > 0) {
    const float angle = 2 * std::atan2(sinHalf, delta.w);
    s.rate = vec3(delta.x, delta.y, delta.z) / sinHalf * (angle / dt);
  }
  return s;
}

void InputHeadSensors::Read(std::vector<ImuSample>& out) {
  InputSystem* input = InputSystem::Current();
  const float dt = Time::unscaledDeltaTime();
  if (!input || !(dt > 0)) return;
  if (input->source().devices().gyroscope) {
    out.push_back(FromDevice(input->gyro().rotationRate(), input->acceleration(), dt));
    return;
  }
  if (!input->virtualGyroscopeEnabled()) return;
  const VirtualGyroscope& v = input->virtualGyroscope();
  const quat now = math::Euler(v.pitch(), v.yaw(), 0);
  if (!havePrevious_) previous_ = now;
  havePrevious_ = true;
  out.push_back(FromViews(previous_, now, dt));
  previous_ = now;
}

}  // namespace engine
