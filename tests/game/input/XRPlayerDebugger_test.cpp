// The desktop walker: off on creation; walking, running, a jump's arc and the pitch limit.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/input/XRPlayerDebugger.h"

using namespace engine;

namespace {

// Puts a character controller with the walker and a child camera on a flat floor and drives it
// with scripted keys and mouse. The constructor runs ten frames so the body rests before a test
// starts. The walker is off at first, so tests that need movement enable it, then push input and
// step the engine; speeds are measured from the distance covered.
struct WalkerTest : ::testing::Test {
  WalkerTest() {
    auto source = std::make_unique<ScriptedInputSource>();
    input = source.get();
    engine.AddSystem<InputSystem>(std::move(source));
    engine.AddSystem<PhysicsWorld>();
    GameObject::Create("Floor")->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    body = GameObject::Create("Body");
    // The floor is 1 thick and centred on the origin, so its top is at 0.5.
    body->transform()->SetPosition({0, 0.5f, 0});
    body->AddComponent<CharacterController>([](CharacterController& c) { c.SetCenter({0, 1, 0}); });
    camera = GameObject::Create("Camera", body->transform())->transform();
    walker = body->AddComponent<XRPlayerDebugger>([&](XRPlayerDebugger& w) { w.mainCameraTransform = camera; });
    engine.StepFrames(10, 0.02);  // settle on the floor
  }
  void Key(KeyCode key, bool down) { input->Push(InputEvent::Key(key, down)); }
  // Keyboard axes ramp up: hold long enough to reach full deflection.
  float SpeedOver(float seconds) {
    const vec3 start = body->transform()->position();
    // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when the division
    // lands just under a whole number.
    engine.StepFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02);
    const vec3 d = body->transform()->position() - start;
    // Height is left out, so falling or settling does not count as speed.
    return std::hypot(d.x, d.z) / seconds;
  }

  Engine engine;
  ScriptedInputSource* input = nullptr;
  GameObject* body = nullptr;
  Transform* camera = nullptr;
  XRPlayerDebugger* walker = nullptr;
};

TEST_F(WalkerTest, OffOnCreationAndStillUntilSwitchedOn) {
  EXPECT_FALSE(walker->enabled());
  Key(KeyCode::W, true);
  EXPECT_NEAR(SpeedOver(1), 0, 1e-4f);
}

TEST_F(WalkerTest, RunsAtElevenAndAHalfWithShiftAndWalksAtSevenAndAHalfWithout) {
  walker->SetEnabled(true);
  Key(KeyCode::W, true);
  Key(KeyCode::LeftShift, true);
  // Measuring during the ramp would pull the average below the full speed.
  engine.StepFrames(30, 0.02);  // the axis reaches 1
  EXPECT_NEAR(SpeedOver(0.5f), 11.5f, 0.2f);
  Key(KeyCode::LeftShift, false);
  // One frame for the release to take effect before measuring starts.
  engine.Step(0.02);
  EXPECT_NEAR(SpeedOver(0.5f), 7.5f, 0.2f);
  // Squared to cover both signs: x must stay within 0.01 of the centre line.
  EXPECT_LT(body->transform()->position().x * body->transform()->position().x, 1e-4f) << "straight along forward";
}

TEST_F(WalkerTest, AJumpRisesAndFallsUnderGravityUntilGrounded) {
  walker->SetEnabled(true);
  engine.StepFrames(5, 0.02);  // its own moves find the floor
  Key(KeyCode::Space, true);
  engine.Step(0.02);
  // The frame of the jump sets the full 8; gravity starts with the next one.
  EXPECT_FLOAT_EQ(walker->moveDirection.y, 8);
  Key(KeyCode::Space, false);
  engine.Step(0.02);
  const float first = walker->moveDirection.y;
  EXPECT_NEAR(first, 8 - 20 * 0.02f, 1e-4f) << "one frame of gravity in the air";
  engine.StepFrames(10, 0.02);
  // 8 - 0.4 = 7.6 after the first frame, then ten frames take off 4 more and leave 3.6.
  EXPECT_NEAR(walker->moveDirection.y, first - 20 * 0.2f, 1e-3f) << "the walking input leaves it alone";
  // At 8 up and 20 down the flight lasts about 0.8 s, so 1.2 s more is ample for landing.
  engine.StepFrames(60, 0.02);
  EXPECT_TRUE(body->GetComponent<CharacterController>()->isGrounded());
}

TEST_F(WalkerTest, PitchStopsAtFortyFiveEitherWay) {
  walker->SetEnabled(true);
  input->Push(InputEvent::MouseMotion({0, 0}, {0, 3000}));
  engine.Step(0.02);
  // Moving the mouse up lowers rotationX. The stored angle itself is limited, not only the
  // camera's rotation.
  EXPECT_FLOAT_EQ(walker->rotationX, -45);
  EXPECT_NEAR(math::Angle(camera->localRotation(), math::Euler(-45, 0, 0)), 0, 0.01f);
  input->Push(InputEvent::MouseMotion({0, 0}, {0, -6000}));
  engine.Step(0.02);
  EXPECT_FLOAT_EQ(walker->rotationX, 45);
}

}  // namespace
