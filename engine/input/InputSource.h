#pragma once
// Where input comes from: SDL in the app, a script in tests.
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

struct InputDevices {
  bool gyroscope = false;
  bool accelerometer = false;
  int gamepads = 0;
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Once a frame: appends what happened since the last call, in order.
  virtual void Poll(std::vector<InputEvent>& events) = 0;
  virtual InputDevices devices() const = 0;
};

}  // namespace engine
