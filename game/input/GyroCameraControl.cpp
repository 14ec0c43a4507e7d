/*
 * Turns a camera by device motion, with the source chosen in two steps. InitNotInEditor finds out
 * what the device supports and raises events, whose listeners can switch a rotation on;
 * UpdateNotInEditor then uses the gyroscope if it is both supported and on, else the
 * accelerometer. For the accelerometer, yaw is applied first and the tilt step then reads that yaw
 * back, so their order matters.
 */
#include "game/input/GyroCameraControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::quat;
using engine::vec3;
namespace math = engine::math;

void GyroCameraControl::InitNotInEditor() {
  isGyroSupportedNotInEditor = Input::isGyroSupported() && !isGyroUnsupportedNotInEditorTest;
  // Tilt look is offered only where a gyroscope exists, whatever the testing switch says.
  isAccelerometerSupportedNotInEditor = Input::isGyroSupported();
  if (isGyroSupportedNotInEditor) {
    engine::Transform* camera = gyroCamera.Get();
    // The attitude is written as a local rotation, so the parent's fixed turn is what maps the
    // sensor's axes to the world. A camera without a parent goes without it.
    if (camera && camera->parent()) camera->parent()->SetRotation(math::Euler(90, 180, 0));
    gyro = &Input::gyro();
    gyro->SetEnabled(true);
    OnGyroInitialized.Invoke();
  } else {
    OnGyroIsNotSupported.Invoke();
  }
  OnInitializedNotInEditor.Invoke();
}

void GyroCameraControl::UpdateNotInEditor() {
  engine::Transform* camera = gyroCamera.Get();
  if (!camera) return;
  if (isGyroSupportedNotInEditor && isRotationWithGyro) {
    if (gyro) camera->SetLocalRotation(gyro->attitude() * rotationFix);
  } else if (isAccelerometerSupportedNotInEditor && isRotationWithAccelerometer) {
    RotateYWithAccelerometer();
    RotateXZWithAccelerometer();
  }
}

void GyroCameraControl::RotateYWithAccelerometer() {
  engine::Transform* camera = gyroCamera.Get();
  if (!camera) return;
  const vec3 a = Input::acceleration();
  accelerometerRotationalSpeedY = a.x * accelerometerRotationalSpeedFactorY;
  // A reading near zero has no direction, so it becomes a zero vector instead of dividing by
  // almost nothing.
  accelerometerDirNormalized = math::Magnitude(a) > 0.00001f ? a / math::Magnitude(a) : vec3(0);
  // Per frame, not per second: faster frame rates turn faster.
  if (accelerometerDirNormalized.x >= accelerometerSensitivityY ||
      accelerometerDirNormalized.x <= -accelerometerSensitivityY) {
    // The sensitivity is both dead zone and gain. A sideways reading of 0.2 at total length 1
    // passes 0.11 and turns 0.11 * (0.2 * 50) = 1.1 degrees.
    camera->Rotate(math::kUp, accelerometerSensitivityY * accelerometerRotationalSpeedY, engine::Space::Self);
  }
}

void GyroCameraControl::RotateXZWithAccelerometer() {
  engine::Transform* camera = gyroCamera.Get();
  if (!camera) return;
  const vec3 a = Input::acceleration();
  const float dt = engine::Time::deltaTime();
  // The current yaw goes into the target unchanged, so the blend alters only pitch and roll. A z
  // reading of 0.5 asks for a pitch of -45 degrees.
  accelerometerCurrentRotationXZ = {a.z * accelerometerRotationalAngleFactorXZ, camera->localEulerAngles().y,
                                    a.x * accelerometerRotationalAngleFactorXZ};
  const quat target = math::Euler(accelerometerCurrentRotationXZ);
  accelerometerResultRotationXZ = math::Slerp(camera->localRotation(), target, dt * accelerometerSensitivityXZ);
  // A quaternion and its negative are the same rotation, hence the absolute value; the cap at 1
  // keeps rounding from pushing acos out of its range.
  const float dot = std::min(std::fabs(glm::dot(camera->rotation(), accelerometerResultRotationXZ)), 1.0f);
  const float d = dot > 0.999999f ? 0.0f : 2 * std::acos(dot) * math::kRad2Deg;
  if (d > accelerometerSmoothLimitXZ) {
    camera->SetLocalRotation(accelerometerResultRotationXZ);
  } else {
    // Below the limit the blend drops the sensitivity factor, which damps jitter: at dt = 0.02 the
    // step is 0.02 instead of 0.1.
    camera->SetLocalRotation(math::Slerp(camera->localRotation(), target, dt));
  }
}

void GyroCameraControl::SetPositionAndRotation(const engine::Transform* source) {
  engine::Transform* camera = gyroCamera.Get();
  if (camera && source) camera->SetPositionAndRotation(source->position(), source->rotation());
}

void GyroCameraControl::OnDestroy() {
  // gyro stays null unless InitNotInEditor found a gyroscope. Without the flag the sensor is left
  // on for whatever uses it next.
  if (gyro && isGyroDisabledOnDestroy) gyro->SetEnabled(false);
}
