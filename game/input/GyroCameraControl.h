#pragma once
// Hand-held look: turns the camera from the gyroscope's attitude when the device has one and
// gyroscope rotation is on, else from the accelerometer (yaw by sideways tilt, pitch and roll
// by the tilt itself). Which rotation is on is wired by the scene to the start-up events.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {
class Gyroscope;
}

class GyroCameraControl : public engine::Behaviour {
 public:
  engine::Gyroscope* gyro = nullptr;
  bool isGyroSupportedNotInEditor = false;
  bool isRotationWithGyro = false;
  engine::quat rotationFix{0, 0, 0, 1};  // (w, x, y, z): a half turn about z
  engine::Handle<engine::Transform> gyroCamera;
  bool isGyroDisabledOnDestroy = false;
  bool isGyroUnsupportedNotInEditorTest = false;
  engine::Event OnGyroInitialized;
  engine::Event OnGyroIsNotSupported;
  engine::Event OnInitializedNotInEditor;
  float accelerometerSensitivityXZ = 5;     // 1..20
  float accelerometerSmoothLimitXZ = 0.5f;  // 0..5 degrees
  float accelerometerRotationalAngleFactorXZ = -90;
  engine::vec3 accelerometerCurrentRotationXZ{0};
  engine::quat accelerometerResultRotationXZ{0, 0, 0, 0};
  float accelerometerSensitivityY = 0.11f;
  float accelerometerRotationalSpeedFactorY = 50;
  float accelerometerRotationalSpeedY = 0;
  engine::vec3 accelerometerDirNormalized{0};
  bool isRotationWithAccelerometer = false;
  bool isAccelerometerSupportedNotInEditor = false;

  void InitNotInEditor();
  void UpdateNotInEditor();
  void RotateYWithAccelerometer();
  void RotateXZWithAccelerometer();
  void SetRotationWithGyroActive(bool isActive) { isRotationWithGyro = isActive; }
  void SetRotationWithAccelerometerActive(bool isActive) { isRotationWithAccelerometer = isActive; }
  void SetPositionAndRotation(const engine::Transform* source);

  void Start() override { InitNotInEditor(); }
  void Update() override { UpdateNotInEditor(); }
  void OnDestroy() override;
};
