/*
 * Turns the events of an input source into state the game can query for one frame. OnFrameBegin
 * first retires last frame's edges, then polls the source and applies the events in order, and
 * only then advances the smoothed key axes and the gyroscope, because both read the state just
 * applied. Held bits last across frames, while down and up bits, the mouse delta and touch phases
 * describe a single frame. Named axes and buttons come from a table built in the constructor and
 * are worked out from that shared state when asked; only their smoothed keyboard part is stored.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr float kMaxPixels = 1e7f;
constexpr float kMaxGyroRate = 100;  // radians per second; far beyond any hand
constexpr float kMaxAcceleration = 100;  // g

bool Sane(vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::abs(v.x) < kMaxPixels && std::abs(v.y) < kMaxPixels; }
bool Sane(const vec3& v, float limit) { return math::IsFinite(v) && glm::length(v) <= limit; }

// Rescales what lies beyond the dead zone, so the result starts at 0 on its edge and still reaches
// 1: with an edge of 0.19, 0.595 gives 0.405 / 0.81 = 0.5, and -0.595 gives -0.5. Without the
// rescaling the value would jump from 0 to 0.19.
float DeadZone(float v) {
  const float a = std::abs(v);
  if (a < InputSystem::kStickDeadZone) return 0;
  return std::copysign(std::min((a - InputSystem::kStickDeadZone) / (1 - InputSystem::kStickDeadZone), 1.0f), v);
}

// The value of largest size wins, as when several devices feed one axis.
float Strongest(std::initializer_list<float> values) {
  float best = 0;
  for (float v : values) {
    // The strict comparison keeps the earlier value on a tie, so 1 from the keys wins over -1 from
    // the stick listed after them in Raw.
    if (std::abs(v) > std::abs(best)) best = v;
  }
  return best;
}

}  // namespace

// One named axis or button with everything that can feed it; -1 marks a kind of source it does not
// use.
struct InputSystem::NamedInput {
  std::string name;
  std::vector<KeyCode> negative;
  std::vector<KeyCode> positive;
  int mouseButton = -1;
  int padButton = -1;
  int padAxis = -1;
  int mouseAxis = -1;  // 0: x, 1: y
  float smoothed = 0;  // keyboard part after smoothing
};

InputSystem::InputSystem(std::unique_ptr<InputSource> source) : source_(std::move(source)) {
  using K = KeyCode;
  // Fields left out keep their defaults, and those given must follow the order of the struct. An
  // empty negative list also makes Raw count the input's buttons.
  named_ = {
      {.name = "Horizontal", .negative = {K::A, K::LeftArrow}, .positive = {K::D, K::RightArrow},
       .padAxis = static_cast<int>(GamepadAxis::LeftX)},
      {.name = "Vertical", .negative = {K::S, K::DownArrow}, .positive = {K::W, K::UpArrow},
       .padAxis = static_cast<int>(GamepadAxis::LeftY)},
      {.name = "Mouse X", .mouseAxis = 0},
      {.name = "Mouse Y", .mouseAxis = 1},
      {.name = "Fire1", .positive = {K::LeftControl, K::F}, .mouseButton = 0, .padButton = static_cast<int>(GamepadButton::A)},
      {.name = "Jump", .positive = {K::Space}, .padButton = static_cast<int>(GamepadButton::Y)},
  };
  // ApplyTouch refuses touches beyond this number, so the vector never has to grow.
  touches_.reserve(kMaxTouches);
  events_.reserve(64);
}

// Defined here because destroying named_ needs the complete NamedInput, which the header only
// declares.
InputSystem::~InputSystem() = default;

InputSystem* InputSystem::Current() {
  Engine* engine = Engine::Current();
  return engine ? engine->GetSystem<InputSystem>() : nullptr;
}

void InputSystem::OnFrameBegin() {
  BeginFrame();
  // Sources append to the vector, so events left in it would be applied a second time.
  events_.clear();
  source_->Poll(events_);
  for (const InputEvent& event : events_) Apply(event);
  const float dt = Time::unscaledDeltaTime();
  UpdateNamedInputs(dt);
  UpdateGyroscope(dt);
}

void InputSystem::BeginFrame() {
  keysDown_.reset();
  keysUp_.reset();
  mouseDown_ = {};
  mouseUp_ = {};
  mouseDelta_ = {};
  padDown_.reset();
  padUp_.reset();
  // The order of these three steps matters. Touches that ended were visible for a frame and go
  // first, the rest return to rest, and the postponed ends come last so that neither step wipes
  // them out. A tap that begins and ends in frame 10 reads Began in 10, Ended in 11 and is gone in
  // 12.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  for (const auto& [id, phase] : endingTouches_) {
    for (Touch& t : touches_) {
      if (t.fingerId == id) t.phase = phase;
    }
  }
  endingTouches_.clear();
}

void InputSystem::Apply(const InputEvent& e) {
  switch (e.type) {
    case InputEvent::Type::Key: {
      if (e.key == KeyCode::None || e.key >= KeyCode::Count) return;
      const auto k = static_cast<size_t>(e.key);
      // An edge needs a change of the held state, so a repeated down event is not a new press. A
      // press and release in the same poll set both edges although the key ends up not held, so a
      // quick tap still shows.
      if (e.down && !keysHeld_[k]) keysDown_[k] = true;
      if (!e.down && keysHeld_[k]) keysUp_[k] = true;
      keysHeld_[k] = e.down;
      return;
    }
    case InputEvent::Type::MouseButton: {
      if (e.index < 0 || e.index >= kMouseButtons) return;
      const auto b = static_cast<size_t>(e.index);
      if (e.down && !mouseHeld_[b]) mouseDown_[b] = true;
      if (!e.down && mouseHeld_[b]) mouseUp_[b] = true;
      mouseHeld_[b] = e.down;
      return;
    }
    case InputEvent::Type::MouseMotion:
      if (!Sane(e.position) || !Sane(e.delta)) {
        Log::WarningOnce("input-bad-mouse", "A mouse position that is not a number or absurdly far was ignored.");
        return;
      }
      mousePosition_ = e.position;
      // Several motions can arrive in one poll: their deltas add up, while the position keeps the
      // last one.
      mouseDelta_ += e.delta;
      return;
    case InputEvent::Type::Touch:
      ApplyTouch(e);
      return;
    case InputEvent::Type::GamepadAxis:
      // NaN is refused separately because clamp would pass it on; infinities are simply clamped to
      // -1 or 1.
      if (e.index < 0 || e.index >= static_cast<int>(GamepadAxis::Count) || std::isnan(e.value)) return;
      padAxes_[static_cast<size_t>(e.index)] = std::clamp(e.value, -1.0f, 1.0f);
      return;
    case InputEvent::Type::GamepadButton: {
      if (e.index < 0 || e.index >= static_cast<int>(GamepadButton::Count)) return;
      const auto b = static_cast<size_t>(e.index);
      if (e.down && !padHeld_[b]) padDown_[b] = true;
      if (!e.down && padHeld_[b]) padUp_[b] = true;
      padHeld_[b] = e.down;
      return;
    }
    case InputEvent::Type::GyroRate:
      if (!Sane(e.vector, kMaxGyroRate)) {
        Log::WarningOnce("input-bad-gyro", "A gyroscope reading that is not a number or beyond any real turn was ignored.");
        return;
      }
      // The rate stays until the next accepted reading, and UpdateGyroscope turns it into an
      // attitude.
      gyro_.rotationRate_ = e.vector;
      return;
    case InputEvent::Type::Acceleration:
      if (!Sane(e.vector, kMaxAcceleration)) {
        Log::WarningOnce("input-bad-acceleration",
                         "An accelerometer reading that is not a number or beyond any real motion was ignored.");
        return;
      }
      acceleration_ = e.vector;
      return;
    case InputEvent::Type::FocusLost:
      ReleaseEverything();
      return;
  }
}

void InputSystem::ApplyTouch(const InputEvent& e) {
  if (!Sane(e.position)) {
    Log::WarningOnce("input-bad-touch", "A touch position that is not a number or absurdly far was ignored.");
    return;
  }
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.index; });
  switch (e.phase) {
    case TouchPhase::Began:
    case TouchPhase::Moved:
      if (it == touches_.end()) {
        // A move of a finger never seen going down counts as going down now.
        if (static_cast<int>(touches_.size()) >= kMaxTouches) {
          Log::WarningOnce("input-many-touches", "More than " + std::to_string(kMaxTouches) +
                                                     " fingers at once: the extra ones are ignored.");
          return;
        }
        touches_.push_back({e.index, e.position, {}, TouchPhase::Began});
      } else if (e.phase == TouchPhase::Began) {
        *it = {e.index, e.position, {}, TouchPhase::Began};  // its end was lost
      } else {
        // Moves within a frame add up: x going from 100 to 110 to 125 gives a delta of 25. A touch
        // that began in this frame stays Began, so the game does not miss its start.
        it->deltaPosition += e.position - it->position;
        it->position = e.position;
        if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
      }
      return;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      // Fingers refused for exceeding the limit were never stored, so their ends find nothing
      // here.
      if (it == touches_.end()) return;
      it->deltaPosition += e.position - it->position;
      it->position = e.position;
      if (it->phase == TouchPhase::Began) {
        endingTouches_.emplace_back(e.index, e.phase);  // a tap within one frame still begins
      } else {
        it->phase = e.phase;
      }
      return;
    case TouchPhase::Stationary:
      return;
  }
}

// Gives everything held an up edge, so the game sees a release even if the device's own release
// event never arrives. The edges are merged before the held state is cleared, which keeps those
// already raised this frame. Postponed ends are dropped because their touches are now cancelled;
// one left over could change the phase of a new touch with the same finger id.
void InputSystem::ReleaseEverything() {
  keysUp_ |= keysHeld_;
  keysHeld_.reset();
  for (size_t b = 0; b < mouseHeld_.size(); ++b) {
    mouseUp_[b] = mouseUp_[b] || mouseHeld_[b];
    mouseHeld_[b] = false;
  }
  padUp_ |= padHeld_;
  padHeld_.reset();
  padAxes_ = {};
  for (Touch& t : touches_) t.phase = TouchPhase::Cancelled;
  endingTouches_.clear();
}

// Opposite keys cancel out: A and D together give 1 - 1 = 0. Two keys for the same direction count
// once.
float InputSystem::KeyTarget(const NamedInput& input) const {
  const auto any = [&](const std::vector<KeyCode>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return GetKey(k); });
  };
  return static_cast<float>(any(input.positive)) - static_cast<float>(any(input.negative));
}

void InputSystem::UpdateNamedInputs(float dt) {
  for (NamedInput& input : named_) {
    if (input.negative.empty() && input.positive.empty()) continue;
    const float target = KeyTarget(input);
    // Reversing snaps through rest, so a change of direction answers at once.
    if (target != 0 && input.smoothed * target < 0) input.smoothed = 0;
    // At 3 per second a key held from rest takes a third of a second to reach 1: with a dt of 0.1
    // it reads 0.3, 0.6, 0.9, then 1.
    input.smoothed = math::MoveTowards(input.smoothed, target, kKeyAxisRate * dt);
  }
}

// A real gyroscope takes precedence, and the virtual one does not move while there is one.
void InputSystem::UpdateGyroscope(float dt) {
  if (source_->devices().gyroscope) {
    const vec3 rate = gyro_.rotationRate_;
    const float speed = glm::length(rate);
    if (gyro_.enabled_ && speed > 0 && dt > 0) {
      // The rate's direction is the axis and its length times dt the angle, so 0.5 radians per
      // second over 0.02 s turns by 0.01. A speed of 0 has no axis and must be kept out of the
      // division. Multiplying on the right turns about the device's own axes, and normalizing
      // stops rounding errors from building up.
      gyro_.attitude_ = glm::normalize(gyro_.attitude_ * glm::angleAxis(speed * dt, rate / speed));
    }
    return;
  }
  if (!virtualGyroEnabled_) return;
  if (mouseHeld_[1] || mouseLook_) virtualGyro_.Drag(mouseDelta_);
  const vec2 stick(gamepadAxis(GamepadAxis::RightX), gamepadAxis(GamepadAxis::RightY));
  if (stick != vec2(0)) virtualGyro_.Turn(stick, dt);
  // The virtual gyroscope keeps turning while gyro_ is disabled; only the copy of its attitude
  // waits.
  if (gyro_.enabled_) gyro_.attitude_ = virtualGyro_.attitude();
}

bool InputSystem::isGyroSupported() const { return source_->devices().gyroscope || virtualGyroEnabled_; }

bool InputSystem::GetMouseButton(int button) const {
  return button >= 0 && button < kMouseButtons && mouseHeld_[static_cast<size_t>(button)];
}
bool InputSystem::GetMouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtons && mouseDown_[static_cast<size_t>(button)];
}
bool InputSystem::GetMouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtons && mouseUp_[static_cast<size_t>(button)];
}

Touch InputSystem::GetTouch(int index) const {
  if (index >= 0 && index < touchCount()) return touches_[static_cast<size_t>(index)];
  Log::WarningOnce("input-touch-index", "Touch " + std::to_string(index) + " was asked for with " +
                                            std::to_string(touchCount()) + " touches down; it reads as cancelled.");
  return {-1, {}, {}, TouchPhase::Cancelled};
}

// The dead zone is applied on reading, so padAxes_ holds the clamped values as reported.
float InputSystem::gamepadAxis(GamepadAxis axis) const {
  if (axis >= GamepadAxis::Count) return 0;
  return DeadZone(padAxes_[static_cast<size_t>(axis)]);
}

const InputSystem::NamedInput* InputSystem::Find(std::string_view name, const char* kind) const {
  for (const NamedInput& input : named_) {
    if (input.name == name) return &input;
  }
  Log::WarningOnce(std::string("input-unknown-") + std::string(name),
                   std::string("Input ") + kind + " \"" + std::string(name) + "\" is not defined; it reads as 0.");
  return nullptr;
}

float InputSystem::Raw(const NamedInput& input, bool smoothKeys) const {
  const float keys = smoothKeys ? input.smoothed : KeyTarget(input);
  const float pad = input.padAxis >= 0 ? gamepadAxis(static_cast<GamepadAxis>(input.padAxis)) : 0;
  // Mouse motion is not limited to 1: 30 pixels in a frame read as 3.
  const float mouse = input.mouseAxis == 0 ? mouseDelta_.x * kMouseAxisPerPixel
                      : input.mouseAxis == 1 ? mouseDelta_.y * kMouseAxisPerPixel
                                             : 0;
  // Inputs with negative keys are left out, or holding D would make "Horizontal" 1 at once and
  // defeat the smoothing. "Fire1" and "Jump" have none, so as axes they read 1 as soon as they are
  // held.
  const float buttons = input.negative.empty() && Any(input, keysHeld_, mouseHeld_, padHeld_) ? 1.0f : 0.0f;
  return Strongest({keys, pad, mouse, buttons});
}

float InputSystem::GetAxis(std::string_view name) const {
  const NamedInput* input = Find(name, "axis");
  return input ? Raw(*input, true) : 0;
}

// Differs from GetAxis only in the keyboard part, which takes its full value at once; the stick's
// dead zone and the mouse scale still apply.
float InputSystem::GetAxisRaw(std::string_view name) const {
  const NamedInput* input = Find(name, "axis");
  return input ? Raw(*input, false) : 0;
}

bool InputSystem::Any(const NamedInput& input, const KeyBits& keys, const MouseBits& mouse, const ButtonBits& pad) {
  return std::any_of(input.positive.begin(), input.positive.end(), [&](KeyCode k) { return Bit(keys, k); }) ||
         (input.mouseButton >= 0 && mouse[static_cast<size_t>(input.mouseButton)]) ||
         (input.padButton >= 0 && pad[static_cast<size_t>(input.padButton)]);
}

bool InputSystem::GetButton(std::string_view name) const {
  const NamedInput* input = Find(name, "button");
  return input && Any(*input, keysHeld_, mouseHeld_, padHeld_);
}
// Edges are taken per key or button, so pressing F while left control is already held counts as
// another "Fire1" press.
bool InputSystem::GetButtonDown(std::string_view name) const {
  const NamedInput* input = Find(name, "button");
  return input && Any(*input, keysDown_, mouseDown_, padDown_);
}
bool InputSystem::GetButtonUp(std::string_view name) const {
  const NamedInput* input = Find(name, "button");
  return input && Any(*input, keysUp_, mouseUp_, padUp_);
}

}  // namespace engine
