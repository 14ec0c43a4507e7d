// SDL's events as the window hands them over, turned into what the game reads.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputSource.h"

using namespace engine;

namespace {

// Feeds hand-built SDL events to the input source and checks what Input reports after one engine
// step. The engine owns the source through InputSystem, while a raw pointer kept by the fixture
// lets Frame hand events to it before stepping, so one Frame call is one frame of input. The
// screen size is set first because finger and mouse positions are checked in pixels of a 1920 ×
// 1080 window.
struct SdlInputTest : ::testing::Test {
  SdlInputTest() {
    Screen::SetSize(1920, 1080);
    auto owned = std::make_unique<SdlInputSource>();
    // Taken before the move below, which leaves the unique_ptr empty.
    sdl = owned.get();
    engine.AddSystem<InputSystem>(std::move(owned));
  }
  void Frame(std::initializer_list<SDL_Event> events) {
    // Events go in before the step and in list order, so a test can place several changes to one
    // key in a single frame.
    for (const SDL_Event& e : events) sdl->HandleEvent(e);
    engine.Step(1.0 / 60);
  }
  static SDL_Event Key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
  }
  static SDL_Event Finger(SDL_FingerID finger, uint32_t type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Axis(uint8_t axis, int16_t value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
  }
  LogCapture log;  // a machine without controllers or sensors may say so
  Engine engine;
  SdlInputSource* sdl = nullptr;
};

TEST_F(SdlInputTest, BackKeyAndEscapeAreTheSameKey) {
  Frame({Key(SDL_SCANCODE_AC_BACK, true)});
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Frame({Key(SDL_SCANCODE_AC_BACK, false), Key(SDL_SCANCODE_LSHIFT, true)});
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
  // The release comes first, so a repeat counted as a fresh press would leave the key held.
  Frame({Key(SDL_SCANCODE_LSHIFT, false), Key(SDL_SCANCODE_LSHIFT, true, true)});  // a late repeat
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
}

TEST_F(SdlInputTest, FingersGetSmallIdsAndPixelsFromTheBottom) {
  Frame({Finger(1001, SDL_FINGERDOWN, 0.25f, 0.25f), Finger(2002, SDL_FINGERDOWN, 0.5f, 1.0f)});
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  // x is 0.25 × 1920 = 480. SDL measures y from the top, so it becomes (1 - 0.25) × 1080 = 810.
  EXPECT_EQ(Input::GetTouch(0).position, vec2(480, 810));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).position, vec2(960, 0));
  Frame({Finger(1001, SDL_FINGERUP, 0.25f, 0.25f)});
  // Finger 2002 now leads the list but keeps id 1, so a touch's index and its fingerId are
  // different things.
  Frame({Finger(3003, SDL_FINGERDOWN, 0.1f, 0.1f), Finger(2002, SDL_FINGERMOTION, 0.6f, 1.0f)});
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);  // still the same finger
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the freed id is used again
}

TEST_F(SdlInputTest, MouseAndControllerInOurAxes) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 100;
  motion.motion.y = 100;
  motion.motion.xrel = 10;
  motion.motion.yrel = 20;  // downwards on screen
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  Frame({motion, press, Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768), Axis(SDL_CONTROLLER_AXIS_LEFTX, 16384)});
  EXPECT_EQ(Input::mousePosition(), vec2(100, 980));
  // yrel 20 gives -2: the sign flips because up is positive here, and a pixel counts 0.1.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  EXPECT_EQ(Input::GetAxis("Vertical"), 1);  // stick pushed up
  // 16384 is about half of the stick's range. The first 0.19 is cut off and the rest stretched
  // back to 0..1, giving about 0.383.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), (0.5f - 0.19f) / 0.81f, 1e-3);
}

}  // namespace
