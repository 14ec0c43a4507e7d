/*
 * Translates SDL's events and sensor readings into the engine's input events. HandleEvent takes
 * SDL events one at a time and queues their translations; Poll hands over the queue in order,
 * followed by a fresh reading from each open sensor. Screen positions, mouse motion and stick axes
 * are flipped so that y grows upwards. Controllers are opened and closed as SDL reports them added
 * or removed, and SDL's finger ids are mapped to small numbers that become free when the finger
 * lifts.
 */
#include "engine/input/SdlInputSource.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

// Letters, function keys and the digits 1 to 9 are mapped by their offset, so KeyCode must list
// each of these runs unbroken and in SDL's order: the scancode of C is A + 2 in both. A key
// without a counterpart gives None, which HandleEvent drops.
KeyCode FromScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDL_SCANCODE_A));
  }
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (code - SDL_SCANCODE_F1));
  }
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
  }
  switch (code) {
    // SDL places 0 after 9, so it falls outside the run handled above.
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:  // the phone's back key
      return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    default: return KeyCode::None;
  }
}

// SDL counts left, middle, right from 1, while here right is 1 and middle is 2, so subtracting one
// would swap the last two.
int MouseButton(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Gives -1 for a button without a counterpart, and HandleEvent then queues nothing.
int ControllerButton(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: return static_cast<int>(GamepadButton::A);
    case SDL_CONTROLLER_BUTTON_B: return static_cast<int>(GamepadButton::B);
    case SDL_CONTROLLER_BUTTON_X: return static_cast<int>(GamepadButton::X);
    case SDL_CONTROLLER_BUTTON_Y: return static_cast<int>(GamepadButton::Y);
    case SDL_CONTROLLER_BUTTON_BACK: return static_cast<int>(GamepadButton::Back);
    case SDL_CONTROLLER_BUTTON_START: return static_cast<int>(GamepadButton::Start);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return static_cast<int>(GamepadButton::LeftShoulder);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return static_cast<int>(GamepadButton::RightShoulder);
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return static_cast<int>(GamepadButton::LeftStick);
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return static_cast<int>(GamepadButton::RightStick);
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return static_cast<int>(GamepadButton::DpadUp);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return static_cast<int>(GamepadButton::DpadDown);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return static_cast<int>(GamepadButton::DpadLeft);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return static_cast<int>(GamepadButton::DpadRight);
    default: return -1;
  }
}

// SDL's stick y grows downwards; ours grows upwards.
InputEvent ControllerAxis(uint8_t sdlAxis, int16_t raw) {
  // The raw range is lopsided: 32767 gives exactly 1, but -32768 would give about -1.00003, so the
  // lower end is cut at -1.
  const float v = std::max(static_cast<float>(raw) / 32767.0f, -1.0f);
  switch (sdlAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return InputEvent::Axis(GamepadAxis::LeftX, v);
    case SDL_CONTROLLER_AXIS_LEFTY: return InputEvent::Axis(GamepadAxis::LeftY, -v);
    case SDL_CONTROLLER_AXIS_RIGHTX: return InputEvent::Axis(GamepadAxis::RightX, v);
    case SDL_CONTROLLER_AXIS_RIGHTY: return InputEvent::Axis(GamepadAxis::RightY, -v);
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return InputEvent::Axis(GamepadAxis::LeftTrigger, v);
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return InputEvent::Axis(GamepadAxis::RightTrigger, v);
    default: return InputEvent::Axis(GamepadAxis::Count, 0);  // ignored by the service
  }
}

// SDL gives window coordinates from the top; ours count from the bottom.
vec2 FromTop(float x, float y) { return {x, static_cast<float>(Screen::height()) - y}; }

}  // namespace

SdlInputSource::SdlInputSource() {
  // A failure here is not fatal, since keyboard, mouse and touch events are translated without
  // these subsystems. subsystemsUp_ is set only on success, so that the destructor quits just what
  // was started.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
    Log::Warning(std::string("Game controllers and motion sensors are unavailable: ") + SDL_GetError());
    return;
  }
  subsystemsUp_ = true;
  OpenSensors();
  // Controllers already plugged in arrive as added-device events.
}

// Controllers and sensors are closed before the subsystems they belong to are shut down.
SdlInputSource::~SdlInputSource() {
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
  if (gyroscope_) SDL_SensorClose(gyroscope_);
  if (accelerometer_) SDL_SensorClose(accelerometer_);
  if (subsystemsUp_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

// Takes the first sensor of each kind that opens: after a failed open the pointer is still null,
// so the next one of that kind is tried.
void SdlInputSource::OpenSensors() {
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    const SDL_SensorType type = SDL_SensorGetDeviceType(i);
    if (type == SDL_SENSOR_GYRO && !gyroscope_) gyroscope_ = SDL_SensorOpen(i);
    if (type == SDL_SENSOR_ACCEL && !accelerometer_) accelerometer_ = SDL_SensorOpen(i);
  }
}

void SdlInputSource::OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::Warning(std::string("A game controller could not be opened: ") + SDL_GetError());
    return;
  }
  // The device index is only a place in SDL's current list. Later events name the controller by
  // its instance id, so that is the key of the map.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // SDL counts how often a controller is opened. If this one is already in the map, the extra open
  // is given back at once, which leaves one close for CloseController or the destructor.
  if (!controllers_.emplace(id, controller).second) SDL_GameControllerClose(controller);
}

// Takes an instance id, and ignores one that was never opened. The resting values go through the
// queue, so they arrive after any input still waiting there.
void SdlInputSource::CloseController(SDL_JoystickID id) {
  auto it = controllers_.find(id);
  if (it == controllers_.end()) return;
  SDL_GameControllerClose(it->second);
  controllers_.erase(it);
  // Nothing stays pushed on a controller that is gone.
  for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a) queued_.push_back(InputEvent::Axis(static_cast<GamepadAxis>(a), 0));
  for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) {
    queued_.push_back(InputEvent::Button(static_cast<GamepadButton>(b), false));
  }
}

// Gives each finger the lowest number not in use: with 0 and 2 taken, a new finger gets 1. The
// number stays the same until the finger lifts, which is how InputSystem recognizes the touch from
// event to event.
int SdlInputSource::FingerId(SDL_FingerID finger, bool going) {
  auto it = fingers_.find(finger);
  int id = 0;
  if (it != fingers_.end()) {
    id = it->second;
  } else {
    std::vector<int> taken;
    for (const auto& [f, used] : fingers_) taken.push_back(used);
    while (std::find(taken.begin(), taken.end(), id) != taken.end()) ++id;
    fingers_.emplace(finger, id);
  }
  // The number was copied above, so the finger's last event still carries it although it is now
  // free for another.
  if (going) fingers_.erase(finger);
  return id;
}

void SdlInputSource::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Only real presses and releases are queued, not the repeats the system sends while a key is
      // held.
      if (event.key.repeat) return;
      if (const KeyCode key = FromScancode(event.key.keysym.scancode); key != KeyCode::None) {
        queued_.push_back(InputEvent::Key(key, event.type == SDL_KEYDOWN));
      }
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (const int button = MouseButton(event.button.button); button >= 0) {
        queued_.push_back(InputEvent::MouseButton(button, event.type == SDL_MOUSEBUTTONDOWN));
      }
      return;
    case SDL_MOUSEMOTION:
      // The relative motion is only negated in y; it is a difference, so the screen height that
      // FromTop adds does not belong in it.
      queued_.push_back(InputEvent::MouseMotion(FromTop(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
                                                {static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)}));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const auto phase = event.type == SDL_FINGERDOWN   ? TouchPhase::Began
                         : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                      : TouchPhase::Moved;
      // Must be called once per event: for an end it also frees the number, and a second call
      // would hand out a new one.
      const int id = FingerId(event.tfinger.fingerId, phase == TouchPhase::Ended);
      // Finger positions come as 0..1 of the touch surface, from the top.
      const vec2 position(event.tfinger.x * static_cast<float>(Screen::width()),
                          (1 - event.tfinger.y) * static_cast<float>(Screen::height()));
      queued_.push_back(InputEvent::Finger(id, phase, position));
      return;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // In an added event, which is a device index; in the removed event below it is an instance
      // id.
      OpenController(event.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(event.cdevice.which);
      return;
    case SDL_CONTROLLERAXISMOTION:
      queued_.push_back(ControllerAxis(event.caxis.axis, event.caxis.value));
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const int button = ControllerButton(event.cbutton.button); button >= 0) {
        queued_.push_back(InputEvent::Button(static_cast<GamepadButton>(button), event.type == SDL_CONTROLLERBUTTONDOWN));
      }
      return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // InputSystem cancels all its touches on this event, so the finger numbers are forgotten
        // with them and start again from 0.
        queued_.push_back(InputEvent::FocusLost());
        fingers_.clear();
      }
      return;
    default:
      return;
  }
}

void SdlInputSource::Poll(std::vector<InputEvent>& events) {
  events.insert(events.end(), queued_.begin(), queued_.end());
  queued_.clear();
  float data[3];
  // Sensors are read once per poll instead of through events. A failed read adds nothing, and
  // InputSystem keeps the last value it had.
  if (gyroscope_ && SDL_SensorGetData(gyroscope_, data, 3) == 0) {
    events.push_back(InputEvent::GyroRate({data[0], data[1], data[2]}));
  }
  if (accelerometer_ && SDL_SensorGetData(accelerometer_, data, 3) == 0) {
    // SDL reports metres per second squared, so a device at rest, at about 9.81, becomes a length
    // of about 1 g.
    events.push_back(InputEvent::Acceleration(vec3(data[0], data[1], data[2]) / SDL_STANDARD_GRAVITY));
  }
}

// A sensor that could not be opened counts as absent. The values are matched by position, so they
// must follow the order of the fields in InputDevices.
InputDevices SdlInputSource::devices() const {
  return {gyroscope_ != nullptr, accelerometer_ != nullptr, static_cast<int>(controllers_.size())};
}

}  // namespace engine
