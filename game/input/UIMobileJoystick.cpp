/*
 * Turns touches, or the mouse when this is not a device build, into a movement vector and moves
 * two images to match. Each frame Update first runs ReadInput, which passes presses to
 * MobileButtonsCheck and releases to MobileButtonStop, and then derives the direction from the
 * state they leave in moveTouch. Start has to come first, because it fills in the sizes, the image
 * handles and the first resting place. Input positions count up from the bottom of the screen,
 * while MobileButtonsCheck takes its y from the top and flips it back.
 */
#include "game/input/UIMobileJoystick.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameGlobal.h"

using engine::Input;
using engine::vec2;

namespace {

engine::RectTransform* RectOf(const engine::Handle<engine::Image>& image) {
  engine::Image* i = image.Get();
  return i ? i->GetComponent<engine::RectTransform>() : nullptr;
}

float ScreenHeight() { return static_cast<float>(engine::Screen::height()); }

}  // namespace

void UIMobileJoystick::AwakeInstance() {
  // The stick exists only in the free-roam scene in hand-held mode.
  const bool wanted = GameGlobal::sceneType != Enums::SceneType::quarrymark && GameGlobal::gameMode == Enums::GameMode::normal;
  if (!wanted) gameObject()->SetActive(false);
}

void UIMobileJoystick::GetScreenSize() {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = ScreenHeight();
  ScreenSize = {w, h};
  const bool landscape = w > h;
  // A square screen counts as portrait, because landscape needs the width to be strictly larger.
  const float hu = landscape ? landscapeHorizontalUnit : portraitHorizontalUnit;
  const float vu = landscape ? landscapeVerticalUnit : portraitVerticalUnit;
  // A unit of 0, the default, gives size 0 instead of a division by zero. A width of 1920 with a
  // unit of 16 gives 120.
  horizontalSize = hu != 0 ? w / hu : 0;
  verticalSize = vu != 0 ? h / vu : 0;
}

void UIMobileJoystick::Place(const engine::Handle<engine::Image>& image, const vec2& corner, float size) {
  if (engine::RectTransform* r = RectOf(image)) {
    // With anchors and pivot at zero, the anchored position is the image's lower-left corner,
    // which is what the callers compute.
    r->anchorMin = r->anchorMax = r->pivot = vec2(0);
    r->sizeDelta = vec2(size);
    r->anchoredPosition = corner;
  }
}

void UIMobileJoystick::Start() {
  GetScreenSize();
  marginLeft = 0.6f * horizontalSize;
  marginBottom = 0.6f * verticalSize;
  // With a horizontalSize of 120 the circle is 162 wide, the button 129.6, and the inset that
  // centres one in the other 16.2.
  circleSize = 1.35f * horizontalSize;
  buttonSize = circleSize / 5 * 4;
  moveTouch.backgroundCircle = imgJoystickCircle;
  moveTouch.mainButton = imgJoystickButton;
  Place(moveTouch.backgroundCircle, {marginLeft, marginBottom}, circleSize);
  const float e = (circleSize - buttonSize) * 0.5f;
  Place(moveTouch.mainButton, {marginLeft + e, marginBottom + e}, buttonSize);
  moveTouch.defaultArea = {marginLeft + e, marginBottom + e, buttonSize, buttonSize};
}

void UIMobileJoystick::ReadInput() {
  if (engine::Application::isDeviceBuild()) {
    for (int i = 0; i < Input::touchCount(); ++i) {
      const engine::Touch t = Input::GetTouch(i);
      switch (t.phase) {
        case engine::TouchPhase::Began: MobileButtonsCheck(t.position.x, ScreenHeight() - t.position.y, t.fingerId); break;
        case engine::TouchPhase::Moved:
          // Other fingers may move at the same time; only the one that grabbed the stick steers
          // it.
          if (moveTouch.isActive && moveTouch.touchID == t.fingerId) moveTouch.currentTouchPos = t.position;
          break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled: MobileButtonStop(t.fingerId); break;
        case engine::TouchPhase::Stationary: break;
      }
    }
    return;
  }
  // On a desktop the primary mouse button stands in for a finger.
  const vec2 mouse = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) MobileButtonsCheck(mouse.x, ScreenHeight() - mouse.y, -1);
  if (Input::GetMouseButtonUp(0)) MobileButtonStop(-1);
  // Written even while nothing is held, which is harmless because Update reads it only while the
  // stick is active.
  moveTouch.currentTouchPos = mouse;
}

void UIMobileJoystick::Update() {
  ReadInput();
  const vec2 rest{moveTouch.defaultArea.x, moveTouch.defaultArea.y};
  if (moveTouch.isActive) {
    // Taking off the grab offset keeps the button under the finger without a jump.
    const vec2 corner = moveTouch.currentTouchPos - moveTouch.touchOffset;
    Place(moveTouch.mainButton, corner, buttonSize);
    // Each axis is clamped by itself: 30 pixels right and 150 up give (0.4, 1). A diagonal can
    // therefore be longer than 1.
    moveDirection = glm::clamp((corner - rest) / kFullDeflection, vec2(-1), vec2(1));
  } else {
    Place(moveTouch.mainButton, rest, buttonSize);
    moveDirection = vec2(0);
    // Until the first press the images keep the visibility they were given; after that they show
    // only during a hold.
    if (firstTouch) ShowMovementButton(false);
  }
}

void UIMobileJoystick::MobileButtonsCheck(float x, float yFromTop, int touchId) {
  // The exact middle is not part of the left half, and a second finger is ignored while the stick
  // is held.
  if (!(x < ScreenSize.x * 0.5f) || moveTouch.isActive) return;
  ShowMovementButton(true);
  firstTouch = true;
  moveTouch.isActive = true;
  const float h = ScreenHeight();
  const vec2 button{x - buttonSize * 0.5f, h - (yFromTop + buttonSize * 0.5f)};
  Place(moveTouch.mainButton, button, buttonSize);
  Place(moveTouch.backgroundCircle, {x - circleSize * 0.5f, h - (yFromTop + circleSize * 0.5f)}, circleSize);
  // The landing point becomes the new rest, so the direction starts at zero. On a 1080 high screen
  // with a button of 130, a press at x 300 and 500 from the top puts the corner at (235, 515) and
  // the offset at (65, 65).
  moveTouch.defaultArea = {button.x, button.y, buttonSize, buttonSize};
  moveTouch.touchOffset = {x - button.x, (h - yFromTop) - button.y};
  moveTouch.currentTouchPos = {x, h - yFromTop};
  moveTouch.touchID = touchId;
}

void UIMobileJoystick::MobileButtonStop(int touchId) {
  // The lifting of a finger that does not hold the stick must not release it.
  if (!moveTouch.isActive || touchId != moveTouch.touchID) return;
  moveTouch.isActive = false;
  moveTouch.touchOffset = vec2(0);
  moveTouch.touchID = -1;
}

void UIMobileJoystick::ShowMovementButton(bool status) {
  if (engine::Image* b = moveTouch.mainButton.Get()) b->SetEnabled(status);
  if (engine::Image* c = moveTouch.backgroundCircle.Get()) c->SetEnabled(status);
}
