// The touch stick: layout from the screen units, the grab on the left half only, following
// one finger, and the release.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameGlobal.h"
#include "game/input/UIMobileJoystick.h"

using namespace engine;

namespace {

// Sets up a touch stick on a 1920 x 1080 screen in a device build, then feeds it finger events one
// at a time. The first finger to land on the left half owns the stick: its offset from where it
// landed becomes moveDirection, and lifting it clears the direction and hides the images. The
// mode, build flag and screen size are static and are set before the stick is created.
struct JoystickTest : ::testing::Test {
  JoystickTest() {
    GameGlobal::RestoreStartValues();
    // In VR mode the stick switches its own object off, so the fixture needs normal mode.
    GameGlobal::gameMode = Enums::GameMode::normal;
    Application::SetDeviceBuild(true);
    Screen::SetSize(1920, 1080);
    auto source = std::make_unique<ScriptedInputSource>();
    input = source.get();
    engine.AddSystem<InputSystem>(std::move(source));
    GameObject* ui = GameObject::Create("Joystick");
    auto image = [ui](const char* name) {
      GameObject* o = GameObject::Create(name, ui->transform());
      o->AddComponent<RectTransform>();
      return o->AddComponent<Image>();
    };
    Image* button = image("Button");
    Image* circle = image("Circle");
    stick = ui->AddComponent<UIMobileJoystick>([&](UIMobileJoystick& j) {
      j.landscapeHorizontalUnit = 10;
      j.landscapeVerticalUnit = 6;
      j.portraitHorizontalUnit = 6;
      j.portraitVerticalUnit = 10;
      j.imgJoystickButton = button;
      j.imgJoystickCircle = circle;
    });
    engine.Step(0.02);
  }
  // The build flag is static and would otherwise carry over into later tests.
  ~JoystickTest() override { Application::SetDeviceBuild(false); }
  void Finger(int id, TouchPhase phase, vec2 p) {
    input->Push(InputEvent::Finger(id, phase, p));
    // One frame for each event, so a phase is handled before the next one arrives.
    engine.Step(0.02);
  }
  Engine engine;
  ScriptedInputSource* input = nullptr;
  UIMobileJoystick* stick = nullptr;
};

TEST_F(JoystickTest, LayoutFollowsTheScreenUnits) {
  // 1920 / 10 = 192 and 1080 / 6 = 180, from the landscape units because the screen is wider than
  // tall.
  EXPECT_FLOAT_EQ(stick->horizontalSize, 192);
  EXPECT_FLOAT_EQ(stick->verticalSize, 180);
  EXPECT_FLOAT_EQ(stick->circleSize, 259.2f);
  // 0.8 of the circle: 259.2 * 0.8 = 207.36.
  EXPECT_NEAR(stick->buttonSize, 207.36f, 1e-3f);
  const RectTransform* circle = stick->imgJoystickCircle->GetComponent<RectTransform>();
  // The circle sits 0.6 of a unit in from each edge: 192 * 0.6 = 115.2 and 180 * 0.6 = 108.
  EXPECT_NEAR(circle->anchoredPosition.x, 115.2f, 1e-3f);
  EXPECT_NEAR(circle->anchoredPosition.y, 108, 1e-3f);
}

TEST_F(JoystickTest, OnlyTheLeftHalfGrabsAndDisplacementGivesDirection) {
  Finger(1, TouchPhase::Began, {960, 300});  // exactly half: no grab
  EXPECT_FALSE(stick->moveTouch.isActive);
  Finger(1, TouchPhase::Ended, {960, 300});
  Finger(2, TouchPhase::Began, {959, 300});
  EXPECT_TRUE(stick->moveTouch.isActive);
  // 30 pixels give 0.4, while 150 give no more than 1. The cap on x leaves y as it is, so the
  // vector is not scaled as a whole.
  Finger(2, TouchPhase::Moved, {959 + 150, 300 - 30});
  EXPECT_FLOAT_EQ(stick->moveDirection.x, 1);
  EXPECT_FLOAT_EQ(stick->moveDirection.y, -0.4f);
}

TEST_F(JoystickTest, ASecondFingerChangesNothingAndLiftingHides) {
  Finger(1, TouchPhase::Began, {300, 300});
  Finger(2, TouchPhase::Began, {200, 200});
  EXPECT_EQ(stick->moveTouch.touchID, 1);
  // Following this finger would give a clearly non-zero direction.
  Finger(2, TouchPhase::Moved, {100, 100});
  EXPECT_EQ(stick->moveDirection, vec2(0));
  Finger(2, TouchPhase::Ended, {100, 100});
  EXPECT_TRUE(stick->moveTouch.isActive);
  // Still measured from where finger 1 landed: 330 - 300 = 30 pixels, or 0.4.
  Finger(1, TouchPhase::Moved, {330, 300});
  EXPECT_FLOAT_EQ(stick->moveDirection.x, 0.4f);
  Finger(1, TouchPhase::Ended, {330, 300});
  EXPECT_EQ(stick->moveDirection, vec2(0));
  EXPECT_FALSE(stick->imgJoystickButton->enabled());
  EXPECT_FALSE(stick->imgJoystickCircle->enabled());
}

TEST(Joystick, AbsentInTheHuntAndInVrMode) {
  // Either condition is enough alone: the hunt scene in normal mode, then another scene in VR
  // mode.
  for (const auto& [scene, mode] : {std::pair{Enums::SceneType::quarrymark, Enums::GameMode::normal},
                                    std::pair{Enums::SceneType::faunaria, Enums::GameMode::vr}}) {
    GameGlobal::sceneType = scene;
    GameGlobal::gameMode = mode;
    Engine engine;
    GameObject* o = GameObject::Create("Joystick");
    o->AddComponent<UIMobileJoystick>();
    // Checked without running a frame: the object is already off when AddComponent returns.
    EXPECT_FALSE(o->activeSelf());
  }
  // This test has no fixture, so it puts the static values back itself.
  GameGlobal::RestoreStartValues();
}

}  // namespace
