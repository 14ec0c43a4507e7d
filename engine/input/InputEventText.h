#pragma once
// Input events as one line of text each, for recordings: readable, and exact (floats are
// written with enough digits to read back bit for bit).
//
//   key NAME down|up                       NAME: A..Z, 0..9, Space, Return, Escape, Backspace,
//                                          Tab, LeftShift, RightShift, LeftControl,
//                                          RightControl, LeftAlt, RightAlt, UpArrow,
//                                          DownArrow, LeftArrow, RightArrow, F1..F12
//   mouse-button 0|1|2 down|up             left, right, middle
//   mouse-motion X Y DX DY                 pixels from the lower left; motion up positive
//   touch FINGER began|moved|stationary|ended|cancelled X Y
//   pad-axis left-x|left-y|right-x|right-y|left-trigger|right-trigger VALUE
//   pad-button a|b|x|y|back|start|left-shoulder|right-shoulder|left-stick|right-stick|
//              dpad-up|dpad-down|dpad-left|dpad-right down|up
//   gyro X Y Z                             radians per second, device axes
//   accel X Y Z                            g, device axes
//   focus-lost
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/InputEvent.h"

namespace engine {

std::string FormatInputEvent(const InputEvent& event);
// Nothing for a line that is not an event in the form above (unknown names, missing or
// non-finite numbers, trailing words).
std::optional<InputEvent> ParseInputEvent(std::string_view line);

// "A", "Space", "F3", ...; empty for None and out-of-range codes.
std::string_view KeyName(KeyCode key);
std::optional<KeyCode> KeyFromName(std::string_view name);

}  // namespace engine
