#pragma once
// What the player does, for game code: keys, mouse, touches, named axes and buttons, the
// gyroscope and acceleration, as of the start of this frame. Without an input service
// everything reads as untouched (logged once).
#include <string_view>

#include "engine/input/Gamepad.h"
#include "engine/input/Gyroscope.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
 public:
  // Held now; went down in this frame; came up in this frame.
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // 0 is the primary (left) button, 1 the right one, 2 the middle one.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Pixels from the lower-left corner.
  static vec2 mousePosition();

  static int touchCount();
  static Touch GetTouch(int index);

  // "Horizontal", "Vertical", "Mouse X", "Mouse Y"; the keyboard part is smoothed by GetAxis.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  // "Fire1", "Jump".
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);

  static bool isGyroSupported();
  // Start or stop it with SetEnabled. Without an input service: a gyroscope that never moves.
  static Gyroscope& gyro();
  // In g, device axes; zero without an accelerometer.
  static vec3 acceleration();
};

}  // namespace engine
