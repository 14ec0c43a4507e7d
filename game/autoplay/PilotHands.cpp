#include "game/autoplay/PilotHands.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "game/autoplay/GazeSteering.h"

using engine::InputEvent;
using engine::vec2;
using engine::vec3;

namespace {

vec2 ScreenMiddle() {
  return {static_cast<float>(engine::Screen::width()) / 2, static_cast<float>(engine::Screen::height()) / 2};
}

}  // namespace

bool PilotHands::Look(const vec3& point, float degrees) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  const engine::Transform* eye = camera->transform();
  const vec3 direction = point - eye->position();
  turning_ = true;
  const float off = GazeSteering::Off(eye->forward(), direction);
  // Half the way each frame on the last degrees, so a head that lags behind its input does
  // not overshoot.
  const float maxDegrees = kTurnDegreesPerSecond * engine::Time::unscaledDeltaTime();
  drag_ += GazeSteering::Drag(eye->forward(), direction, maxDegrees) * (off > kSettleDegrees ? 1.0f : 0.5f);
  return off <= degrees;
}

bool PilotHands::Press(const engine::Button& button) {
  engine::UISystem* ui = engine::UISystem::Find();
  if (!ui) return false;
  if (const auto rect = ui->ScreenRectOf(button)) {
    const vec2 centre = (rect->min + rect->max) * 0.5f;
    const int finger = nextFinger_++;
    pending_.push_back(InputEvent::Finger(finger, engine::TouchPhase::Began, centre));
    nextFrame_.push_back(InputEvent::Finger(finger, engine::TouchPhase::Ended, centre));
    return true;
  }
  // A world canvas: the gaze rests on it and its dwell presses it.
  const auto centre = ui->WorldCentreOf(button);
  if (!centre) return false;
  Look(*centre, 0.5f);
  return true;
}

bool PilotHands::OnScreen(const engine::Button& button) {
  const engine::UISystem* ui = engine::UISystem::Find();
  return ui && ui->ScreenRectOf(button);
}

void PilotHands::Tap(engine::KeyCode key) {
  pending_.push_back(InputEvent::Key(key, true));
  nextFrame_.push_back(InputEvent::Key(key, false));
}

void PilotHands::Stick(std::optional<vec2> deflection) { stick_ = deflection; }

void PilotHands::ReleaseAll() {
  turning_ = false;
  stick_.reset();
  drag_ = vec2(0);
}

vec2 PilotHands::StickAnchor() const {
  // Low in the left half, where the touch stick takes a finger.
  return {static_cast<float>(engine::Screen::width()) * 0.2f, static_cast<float>(engine::Screen::height()) * 0.3f};
}

void PilotHands::Flush(std::vector<InputEvent>& events) {
  events.insert(events.end(), pending_.begin(), pending_.end());
  pending_ = std::move(nextFrame_);
  nextFrame_.clear();

  if (turning_ != turnHeld_) {
    events.push_back(InputEvent::MouseButton(1, turning_));
    turnHeld_ = turning_;
  }
  // The stick: the pointer goes to its place first, then the button goes down there.
  vec2 position = ScreenMiddle();
  if (stick_) {
    position = StickAnchor();
    if (stickHeld_) position += *stick_ * kStickReach;
  }
  if (position != mouse_ || drag_ != vec2(0)) {
    events.push_back(InputEvent::MouseMotion(position, drag_));
    mouse_ = position;
  }
  const bool holdStick = stick_.has_value() && stickPlaced_;
  if (holdStick != stickHeld_) {
    events.push_back(InputEvent::MouseButton(0, holdStick));
    stickHeld_ = holdStick;
  }
  stickPlaced_ = stick_.has_value();
  drag_ = vec2(0);
  turning_ = false;
}
