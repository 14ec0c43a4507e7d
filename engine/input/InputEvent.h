#pragma once
// One thing a device reported, in the engine's terms. Sources turn device events into
// these; the input service applies them at the start of the next frame.
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Math.h"

namespace engine {

struct InputEvent {
  enum class Type { Key, MouseButton, MouseMotion, Touch, GamepadAxis, GamepadButton, GyroRate, Acceleration, FocusLost };

  Type type = Type::Key;
  KeyCode key = KeyCode::None;
  int index = 0;  // mouse button (0 left, 1 right, 2 middle), finger id, gamepad axis or button
  bool down = false;
  TouchPhase phase = TouchPhase::Began;
  vec2 position{};  // pixels from the lower-left corner
  vec2 delta{};     // mouse motion in pixels, up positive
  vec3 vector{};    // gyroscope rate (radians per second) or acceleration (g)
  float value = 0;  // gamepad axis

  static InputEvent Key(KeyCode key, bool down) { return {.type = Type::Key, .key = key, .down = down}; }
  static InputEvent MouseButton(int button, bool down) {
    return {.type = Type::MouseButton, .index = button, .down = down};
  }
  static InputEvent MouseMotion(vec2 position, vec2 delta) {
    return {.type = Type::MouseMotion, .position = position, .delta = delta};
  }
  static InputEvent Finger(int fingerId, TouchPhase phase, vec2 position) {
    return {.type = Type::Touch, .index = fingerId, .phase = phase, .position = position};
  }
  static InputEvent Axis(GamepadAxis axis, float value) {
    return {.type = Type::GamepadAxis, .index = static_cast<int>(axis), .value = value};
  }
  static InputEvent Button(GamepadButton button, bool down) {
    return {.type = Type::GamepadButton, .index = static_cast<int>(button), .down = down};
  }
  // Device frame: x right, y to the top of the screen, z out of the screen (towards the user).
  static InputEvent GyroRate(vec3 radiansPerSecond) { return {.type = Type::GyroRate, .vector = radiansPerSecond}; }
  // In g; a phone lying face up reads (0, 0, -1).
  static InputEvent Acceleration(vec3 g) { return {.type = Type::Acceleration, .vector = g}; }
  // The window lost the keyboard: everything held is let go.
  static InputEvent FocusLost() { return {.type = Type::FocusLost}; }
};

}  // namespace engine
