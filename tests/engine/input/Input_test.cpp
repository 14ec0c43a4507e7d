// The input service fed by a scripted source, read the way game code reads it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"

using namespace engine;

namespace {

// Feeds made-up device events through the input service and checks what the static Input functions
// report. The fixture keeps a pointer to a ScriptedInputSource owned by the service: a test pushes
// events there, steps the engine by one frame, and then reads keys, touches, axes, buttons or the
// gyroscope. Down, up and touch phases describe the latest frame only, so the queries must come
// before the next step. The frame length set here fixes the expected numbers wherever smoothing,
// stick turning or gyroscope rates add up over time. The last test runs an engine without the
// service.
constexpr double kFrame = 1.0 / 60;

// The log is declared before the engine, so it is built first and destroyed last and can capture
// messages from the engine's whole life. The two raw pointers own nothing and are usable only
// while the engine lives.
struct InputTest : ::testing::Test {
  InputTest() {
    // Messages that are logged once are remembered beyond a single test; without the reset, a
    // warning already given by an earlier test would be missing from the counts here.
    Log::ResetOnce();
    Screen::SetSize(1920, 1080);
    auto source = std::make_unique<ScriptedInputSource>();
    // The pointer has to be taken before the move in the next line, which leaves source null.
    script = source.get();
    input = engine.AddSystem<InputSystem>(std::move(source));
  }
  // Pushes the events, then runs one frame.
  void Frame(std::initializer_list<InputEvent> events = {}) {
    for (const InputEvent& e : events) script->Push(e);
    engine.Step(kFrame);
  }
  // Runs frames without new events. Held keys, stick positions and rotation rates keep their last
  // value meanwhile.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Where the camera looks, given the gyroscope's attitude, in the rig every gyroscope
  // camera uses.
  static vec3 CameraForward() {
    // Read from right to left: the forward vector passes through the fix, then the attitude, then
    // the rig's own rotation. Quaternion products do not commute, so the order matters.
    return Gyroscope::RigRotation() * Input::gyro().attitude() * Gyroscope::AttitudeFix() * math::kForward;
  }
  LogCapture log;
  Engine engine;
  ScriptedInputSource* script = nullptr;
  InputSystem* input = nullptr;
};

TEST_F(InputTest, KeysGoDownStayHeldAndComeUp) {
  Frame({InputEvent::Key(KeyCode::Escape, true)});
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  Frame({InputEvent::Key(KeyCode::Escape, true)});  // a repeat is not a new press
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  Frame({InputEvent::Key(KeyCode::Escape, false)});
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));

  // A tap shorter than a frame is still seen going down.
  Frame({InputEvent::Key(KeyCode::LeftShift, true), InputEvent::Key(KeyCode::LeftShift, false)});
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
}

TEST_F(InputTest, LosingFocusLetsGoOfEverything) {
  Frame({InputEvent::Key(KeyCode::W, true), InputEvent::MouseButton(0, true), InputEvent::Finger(0, TouchPhase::Began, {5, 5})});
  Frame({InputEvent::FocusLost()});
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // A touch lost with the focus is cancelled, not ended, and stays readable for this one frame
  // before it disappears.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Cancelled);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TouchGoesThroughItsPhases) {
  Frame({InputEvent::Finger(3, TouchPhase::Began, {100, 50})});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, vec2(100, 50));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Frame({InputEvent::Finger(3, TouchPhase::Moved, {104, 50}), InputEvent::Finger(3, TouchPhase::Moved, {110, 60})});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The movement is summed over the frame, from (100, 50) to (110, 60); the last event alone would
  // give (6, 10).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, vec2(10, 10));
  Frame({InputEvent::Finger(3, TouchPhase::Ended, {110, 60})});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);

  // Down and up within one frame: it begins in this frame and ends in the next.
  Frame({InputEvent::Finger(1, TouchPhase::Began, {9, 9}), InputEvent::Finger(1, TouchPhase::Cancelled, {9, 9})});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Cancelled);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ManyFingersAtOnce) {
  for (int id = 0; id < 20; ++id) script->Push(InputEvent::Finger(id, TouchPhase::Began, {10.0f * id, 10}));
  Frame();
  ASSERT_EQ(Input::touchCount(), 20);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Input::GetTouch(i).fingerId, i);
  for (int id = 20; id < 60; ++id) script->Push(InputEvent::Finger(id, TouchPhase::Began, {1, 1}));
  Frame();
  // The 20 fingers already down plus 40 new ones exceed the limit. The surplus is turned away, and
  // the log says so once, not once per finger.
  EXPECT_EQ(Input::touchCount(), InputSystem::kMaxTouches);
  EXPECT_EQ(log.Count(LogLevel::Warning, "fingers at once"), 1);
  // Indices outside the list are allowed and give a placeholder touch with finger -1 and the
  // Cancelled phase.
  EXPECT_EQ(Input::GetTouch(99).fingerId, -1);
  EXPECT_EQ(Input::GetTouch(-1).phase, TouchPhase::Cancelled);
}

TEST_F(InputTest, NonsenseIsIgnoredForThatFrame) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Sets good readings first, so that the checks below can tell "kept the last value" from "reset
  // to zero".
  Frame({InputEvent::Acceleration({0, 0, -1}), InputEvent::MouseMotion({10, 10}, {0, 0})});
  // The 1e9 and 1e30 values are finite, yet they are refused like NaN: readings are also limited
  // in size.
  Frame({InputEvent::Acceleration({nan, 0, 0}), InputEvent::Acceleration({0, 1e9f, 0}),
         InputEvent::Finger(0, TouchPhase::Began, {nan, 3}), InputEvent::MouseMotion({1e30f, 0}, {0, 0}),
         InputEvent::Axis(GamepadAxis::LeftX, nan), InputEvent::GyroRate({nan, nan, nan})});
  EXPECT_EQ(Input::acceleration(), vec3(0, 0, -1));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition(), vec2(10, 10));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_TRUE(math::IsFinite(Input::gyro().attitude()));
  EXPECT_EQ(log.Count(LogLevel::Warning), 4);  // one line per kind of reading
}

TEST_F(InputTest, GamepadSticksHaveADeadZone) {
  // The range beyond the dead zone is stretched back to 0..1. With an edge at 0.19, an input of
  // 0.595 gives (0.595 - 0.19) / (1 - 0.19) = 0.5. An input of 3 is limited to 1.
  const std::pair<float, float> cases[] = {{0.1f, 0}, {0.19f, 0}, {-0.18f, 0}, {0.595f, 0.5f}, {1, 1}, {-1, -1}, {3, 1}};
  for (const auto& [raw, expected] : cases) {
    Frame({InputEvent::Axis(GamepadAxis::LeftX, raw), InputEvent::Axis(GamepadAxis::LeftY, -raw)});
    EXPECT_NEAR(Input::GetAxis("Horizontal"), expected, 1e-5) << raw;
    // The raw axis skips the smoothing of keys, but a stick's dead zone applies to it as well.
    EXPECT_NEAR(Input::GetAxisRaw("Vertical"), -expected, 1e-5) << raw;
  }
}

TEST_F(InputTest, KeyboardAxesAreSmoothed) {
  Frame({InputEvent::Key(KeyCode::D, true)});
  // The axis moves 3 units per second, so one frame of 1/60 s adds 0.05 and the six frames up to
  // the next check add 0.3.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.05f, 1e-4);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
  Frames(5);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-4);
  Frames(30);
  // Unlimited, 36 frames would reach 1.8; the axis has to stop at exactly 1.
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
  // Reversing passes through rest at once.
  Frame({InputEvent::Key(KeyCode::D, false), InputEvent::Key(KeyCode::LeftArrow, true)});
  // The value drops from 1 to 0 and takes one step the other way within the same frame. Without
  // the jump it would read 0.95.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-4);
  Frames(9);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.5f, 1e-4);
  // Letting go returns to rest at the same rate.
  Frame({InputEvent::Key(KeyCode::LeftArrow, false)});
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.45f, 1e-4);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
  Frames(9);
  // Nine more steps of 0.05 bring -0.45 to rest. The comparison is exact, so rounding must not
  // leave a remainder or carry the axis past zero.
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  // The stronger of keys and stick wins.
  Frame({InputEvent::Key(KeyCode::W, true), InputEvent::Axis(GamepadAxis::LeftY, -1)});
  // Strength is compared by size, not sign: the key has only reached 0.05 when the stick is at -1.
  EXPECT_EQ(Input::GetAxis("Vertical"), -1);
}

TEST_F(InputTest, NamedButtonsFromEveryDevice) {
  const std::pair<const char*, InputEvent> cases[] = {
      {"Fire1", InputEvent::MouseButton(0, true)},
      {"Fire1", InputEvent::Key(KeyCode::LeftControl, true)},
      {"Fire1", InputEvent::Button(GamepadButton::A, true)},
      {"Jump", InputEvent::Key(KeyCode::Space, true)},
      {"Jump", InputEvent::Button(GamepadButton::Y, true)},
  };
  for (const auto& [name, press] : cases) {
    // The release is a copy of the press with only the down flag cleared, so it names the same key
    // or button.
    InputEvent release = press;
    release.down = false;
    Frame({press});
    EXPECT_TRUE(Input::GetButtonDown(name)) << name;
    EXPECT_TRUE(Input::GetButton(name)) << name;
    Frame();
    EXPECT_FALSE(Input::GetButtonDown(name)) << name;
    EXPECT_TRUE(Input::GetButton(name)) << name;
    Frame({release});
    EXPECT_TRUE(Input::GetButtonUp(name)) << name;
    EXPECT_FALSE(Input::GetButton(name)) << name;
  }
  EXPECT_FALSE(Input::GetButton("Fire1"));
}

TEST_F(InputTest, MouseAxesFollowTheMotionOfThisFrame) {
  Frame({InputEvent::MouseMotion({200, 300}, {6, -2}), InputEvent::MouseMotion({204, 298}, {4, -3})});
  EXPECT_EQ(Input::mousePosition(), vec2(204, 298));
  // The two motions add up to (10, -5), and the axes report a tenth of that. The position, by
  // contrast, is simply that of the last event.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -0.5f);
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
}

TEST_F(InputTest, UnknownNamesReadZeroAndSaySoOnce) {
  Frame({InputEvent::Key(KeyCode::LeftControl, true)});
  // Asks three times for each name, but a name is reported only once, so a game asking in each
  // frame does not flood the log.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Input::GetAxis("Fire2"), 0);
    EXPECT_FALSE(Input::GetButtonDown("Submit"));
  }
  EXPECT_EQ(log.Count(LogLevel::Warning, "\"Fire2\" is not defined"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "\"Submit\" is not defined"), 1);
}

TEST_F(InputTest, VirtualGyroscopeTurnsTheViewByDragAndStick) {
  // No device has been announced, so it is the virtual gyroscope that counts as support here.
  EXPECT_TRUE(Input::isGyroSupported());
  Input::gyro().SetEnabled(true);
  Frame();
  EXPECT_NEAR(glm::distance(CameraForward(), math::kForward), 0, 1e-5);

  // A drag without the right button only moves the mouse.
  Frame({InputEvent::MouseMotion({100, 0}, {100, 0})});
  EXPECT_NEAR(glm::distance(CameraForward(), math::kForward), 0, 1e-5);

  // The press is pushed ahead of the motion so that the drag counts in this same frame. 100 units
  // of motion turn the view by 25 degrees, or 0.25 degrees per unit.
  Frame({InputEvent::MouseButton(1, true), InputEvent::MouseMotion({200, 0}, {100, 0})});
  const float yaw = 25 * math::kDeg2Rad;
  EXPECT_NEAR(glm::distance(CameraForward(), vec3(std::sin(yaw), 0, std::cos(yaw))), 0, 1e-5);

  Frame({InputEvent::MouseMotion({200, 40}, {-100, 40})});  // back to the front, then up 10 degrees
  const float up = 10 * math::kDeg2Rad;
  EXPECT_NEAR(glm::distance(CameraForward(), vec3(0, std::sin(up), std::cos(up))), 0, 1e-5);
  Frame({InputEvent::MouseButton(1, false), InputEvent::MouseMotion({200, 0}, {0, -40})});

  // The right stick, fully right for half a second: 60 degrees.
  script->Push(InputEvent::Axis(GamepadAxis::RightX, 1));
  // One axis event is enough, since the stick keeps its position. Half a second at full deflection
  // gives 60 degrees, so the rate is 120 degrees per second. A frame is worth 2 degrees, and the
  // tolerance of 0.5 would show one frame too many.
  Frames(30);
  Frame({InputEvent::Axis(GamepadAxis::RightX, 0)});
  EXPECT_NEAR(input->virtualGyroscope().yaw(), 60, 0.5);
  const quat turned = Input::gyro().attitude();

  input->SetVirtualGyroscopeEnabled(false);
  EXPECT_FALSE(Input::isGyroSupported());
  Frame({InputEvent::MouseButton(1, true), InputEvent::MouseMotion({300, 0}, {100, 0})});
  // Switching the virtual gyroscope off freezes the attitude where it was; it does not return to
  // the front, and the drag no longer moves it.
  EXPECT_EQ(Input::gyro().attitude(), turned);
}

TEST_F(InputTest, RealGyroscopeIntegratesItsRateWhileStarted) {
  script->SetDevices({.gyroscope = true, .accelerometer = true});
  const quat start = Input::gyro().attitude();
  script->Push(InputEvent::GyroRate({0, 1, 0}));
  Frames(60);  // not started: nothing moves
  EXPECT_EQ(Input::gyro().attitude(), start);
  Input::gyro().SetEnabled(true);
  Frames(60);
  // A rate of 1 radian per second over 60 frames of 1/60 s is 1 radian, or 57.2958 degrees. The 60
  // frames before the start must not count, or the angle would double.
  EXPECT_NEAR(math::Angle(start, Input::gyro().attitude()), 57.2958f, 0.1f);
  EXPECT_EQ(Input::gyro().rotationRate(), vec3(0, 1, 0));
  // Dragging does nothing when a real gyroscope is there.
  Frame({InputEvent::GyroRate({0, 0, 0}), InputEvent::MouseButton(1, true), InputEvent::MouseMotion({9, 9}, {50, 0})});
  EXPECT_EQ(input->virtualGyroscope().yaw(), 0);
}

// Uses no fixture, since that would add the input service, and therefore resets the logged-once
// memory itself. Several queries without a service give neutral values and share one warning.
TEST(InputWithoutService, ReadsUntouched) {
  Log::ResetOnce();
  LogCapture log;
  Engine engine;
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_FALSE(Input::isGyroSupported());
  EXPECT_EQ(log.Count(LogLevel::Warning, "No input service"), 1);
}

}  // namespace
