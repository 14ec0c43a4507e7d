#pragma once
// Game controller axes and buttons, named after the common layout (A at the bottom).
namespace engine {

// Sticks read -1..1, right and up positive; triggers 0..1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class GamepadButton {
  A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, LeftStick, RightStick,
  DpadUp, DpadDown, DpadLeft, DpadRight, Count
};

}  // namespace engine
