// Hand-held look: the start-up events, the gyroscope path and the accelerometer path.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "game/input/GyroCameraControl.h"

using namespace engine;

namespace {

// Builds a rig with a child camera and a GyroCameraControl, and records the order of its start-up
// events. The listeners also choose the path, switching on gyroscope or accelerometer rotation as
// a scene would. A test calls Make first; it runs one frame, so the events have already fired when
// it returns. Sensor input is then pushed through the scripted source and the rotations are read
// after further frames.
struct GyroTest : ::testing::Test {
  void Make(bool hasGyro, bool testSwitch = false) {
    auto source = std::make_unique<ScriptedInputSource>();
    // The engine takes ownership of the source below; this raw pointer is good for as long as the
    // engine member lives.
    input = source.get();
    InputDevices devices;
    devices.gyroscope = hasGyro;
    devices.accelerometer = true;
    input->SetDevices(devices);
    // Without a device gyroscope the desktop's stand-in is off too: a phone without one.
    engine.AddSystem<InputSystem>(std::move(source))->SetVirtualGyroscopeEnabled(hasGyro);
    rig = GameObject::Create("Rig")->transform();
    camera = GameObject::Create("Camera", rig)->transform();
    // Fields and listeners are set in the creation callback, so they are in place when the
    // component picks its path.
    look = rig->gameObject()->AddComponent<GyroCameraControl>([&](GyroCameraControl& g) {
      g.gyroCamera = camera;
      g.isGyroUnsupportedNotInEditorTest = testSwitch;
      g.OnGyroInitialized.AddListener([this, &g] {
        fired.push_back("initialized");
        g.SetRotationWithGyroActive(true);
      });
      g.OnGyroIsNotSupported.AddListener([this, &g] {
        fired.push_back("unsupported");
        g.SetRotationWithAccelerometerActive(true);
      });
      g.OnInitializedNotInEditor.AddListener([this] { fired.push_back("done"); });
    });
    engine.Step(0.02);
  }
  Engine engine;
  ScriptedInputSource* input = nullptr;
  Transform* rig = nullptr;
  Transform* camera = nullptr;
  GyroCameraControl* look = nullptr;
  std::vector<std::string> fired;
};

TEST_F(GyroTest, NoGyroscopeMeansNoRotationAtAll) {
  Make(false);
  EXPECT_EQ(fired, (std::vector<std::string>{"unsupported", "done"}));
  // The same tilt turns the camera in the testing-switch test. Here the listener asked for
  // accelerometer rotation too, yet the camera stays at identity.
  input->Push(InputEvent::Acceleration({0.5f, 0, -0.8f}));
  engine.StepFrames(10, 0.02);
  EXPECT_EQ(camera->localRotation(), math::kIdentity);
}

TEST_F(GyroTest, GyroscopeTurnsTheRigAndDrivesTheCamera) {
  Make(true);
  EXPECT_EQ(fired, (std::vector<std::string>{"initialized", "done"}));
  EXPECT_LT(math::Angle(rig->rotation(), math::Euler(90, 180, 0)), 0.01f);
  EXPECT_TRUE(Input::gyro().enabled());
  engine.Step(0.02);
  // glm's quat takes w first, so (0, 0, 0, 1) is a half turn about z and not the identity.
  EXPECT_LT(math::Angle(camera->localRotation(), Input::gyro().attitude() * quat(0, 0, 0, 1)), 0.01f);
  // Upright, the camera looks along the rig's world +Z.
  EXPECT_GT(glm::dot(camera->forward(), math::kForward), 0.99f);
}

TEST_F(GyroTest, TestingSwitchFallsBackToTheAccelerometer) {
  Make(true, true);
  // The device does have a gyroscope; the switch alone sends the component down the unsupported
  // path.
  EXPECT_EQ(fired, (std::vector<std::string>{"unsupported", "done"}));
  EXPECT_EQ(rig->rotation(), math::kIdentity);
  EXPECT_FALSE(Input::gyro().enabled());
  // A sideways tilt beyond the dead zone yaws the camera each frame.
  input->Push(InputEvent::Acceleration({0.5f, 0, -0.8f}));
  engine.StepFrames(5, 0.02);
  EXPECT_GT(math::Angle(camera->localRotation(), math::kIdentity), 5.0f);
}

TEST_F(GyroTest, SmallSidewaysTiltsDoNotYaw) {
  Make(true, true);
  input->Push(InputEvent::Acceleration({0.05f, 0, -1}));  // normalised x about 0.05
  engine.Step(0.02);
  // The speed comes from the raw x, 0.05 * 50 = 2.5, and is set even though the tilt is too small
  // to yaw.
  EXPECT_FLOAT_EQ(look->accelerometerRotationalSpeedY, 0.05f * 50);
  const float yaw = camera->localEulerAngles().y;
  // Euler angles wrap at 360, so a tiny negative yaw reads as just under 360.
  EXPECT_TRUE(yaw < 0.5f || yaw > 359.5f);
}

}  // namespace
