#pragma once
// The input service: applies what its source reported at the start of every frame and
// answers the game's questions about keys, mouse, touches, named axes and buttons, the
// gyroscope and acceleration. Game code asks through the static Input class.
#include <array>
#include <bitset>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/input/Gyroscope.h"
#include "engine/input/InputSource.h"
#include "engine/input/VirtualGyroscope.h"

namespace engine {

class InputSystem final : public EngineSystem {
 public:
  static constexpr int kMaxTouches = 32;
  static constexpr int kMouseButtons = 3;
  static constexpr float kStickDeadZone = 0.19f;
  // Keyboard axes move towards their key's value, and back to rest, at this rate per second.
  static constexpr float kKeyAxisRate = 3;
  static constexpr float kMouseAxisPerPixel = 0.1f;

  explicit InputSystem(std::unique_ptr<InputSource> source);
  ~InputSystem() override;
  static InputSystem* Current();

  InputSource& source() { return *source_; }
  FramePhase phase() const override { return FramePhase::Input; }
  void OnFrameBegin() override;

  bool GetKey(KeyCode key) const { return Bit(keysHeld_, key); }
  bool GetKeyDown(KeyCode key) const { return Bit(keysDown_, key); }
  bool GetKeyUp(KeyCode key) const { return Bit(keysUp_, key); }
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  vec2 mousePosition() const { return mousePosition_; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  // An index outside 0..touchCount-1 gives a cancelled touch with id -1 (logged once).
  Touch GetTouch(int index) const;

  // Named axes: "Horizontal", "Vertical" (keys and the left stick), "Mouse X", "Mouse Y".
  // Named buttons: "Fire1" (left control, F, mouse button 0, gamepad A), "Jump" (space,
  // gamepad Y). Unknown names read 0 (logged once per name).
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  float gamepadAxis(GamepadAxis axis) const;  // after the dead zone
  bool GetGamepadButton(GamepadButton button) const { return PadBit(padHeld_, button); }
  bool GetGamepadButtonDown(GamepadButton button) const { return PadBit(padDown_, button); }
  bool GetGamepadButtonUp(GamepadButton button) const { return PadBit(padUp_, button); }

  // Mouse look: every mouse motion turns the virtual gyroscope, not only a right-button drag
  // (the app captures the pointer meanwhile). Off by default.
  bool mouseLook() const { return mouseLook_; }
  void SetMouseLook(bool on) { mouseLook_ = on; }

  // A real gyroscope, or the virtual one while it is switched on.
  bool isGyroSupported() const;
  Gyroscope& gyro() { return gyro_; }
  vec3 acceleration() const { return acceleration_; }
  bool virtualGyroscopeEnabled() const { return virtualGyroEnabled_; }
  void SetVirtualGyroscopeEnabled(bool enabled) { virtualGyroEnabled_ = enabled; }
  const VirtualGyroscope& virtualGyroscope() const { return virtualGyro_; }

 private:
  struct NamedInput;
  using KeyBits = std::bitset<static_cast<size_t>(KeyCode::Count)>;
  using ButtonBits = std::bitset<static_cast<size_t>(GamepadButton::Count)>;
  static bool Bit(const KeyBits& bits, KeyCode key) { return key < KeyCode::Count && bits[static_cast<size_t>(key)]; }
  static bool PadBit(const ButtonBits& bits, GamepadButton b) {
    return b < GamepadButton::Count && bits[static_cast<size_t>(b)];
  }

  void BeginFrame();
  void Apply(const InputEvent& event);
  void ApplyTouch(const InputEvent& event);
  void ReleaseEverything();
  void UpdateNamedInputs(float dt);
  void UpdateGyroscope(float dt);
  const NamedInput* Find(std::string_view name, const char* kind) const;
  using MouseBits = std::array<bool, kMouseButtons>;
  // Whether any of the input's keys or buttons is set in the given state.
  static bool Any(const NamedInput& input, const KeyBits& keys, const MouseBits& mouse, const ButtonBits& pad);
  // -1, 0 or 1 from the keys held now.
  float KeyTarget(const NamedInput& input) const;
  float Raw(const NamedInput& input, bool smoothKeys) const;

  std::unique_ptr<InputSource> source_;
  std::vector<InputEvent> events_;
  KeyBits keysHeld_, keysDown_, keysUp_;
  MouseBits mouseHeld_{}, mouseDown_{}, mouseUp_{};
  vec2 mousePosition_{};
  vec2 mouseDelta_{};
  std::vector<Touch> touches_;
  // Touches that began and ended within one frame: they end in the next frame.
  std::vector<std::pair<int, TouchPhase>> endingTouches_;
  std::array<float, static_cast<size_t>(GamepadAxis::Count)> padAxes_{};
  ButtonBits padHeld_, padDown_, padUp_;
  std::vector<NamedInput> named_;
  Gyroscope gyro_;
  VirtualGyroscope virtualGyro_;
  bool virtualGyroEnabled_ = true;
  bool mouseLook_ = false;
  vec3 acceleration_{};
};

}  // namespace engine
