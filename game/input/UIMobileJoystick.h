#pragma once
// The on-screen stick of hand-held free roaming: a finger on the left half of the screen grabs
// it, the stick appears where the finger went down, and the finger's displacement is published
// as `moveDirection` (each axis in [-1, 1], zero while nobody holds it).
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "game/core/SingletonBehaviour.h"

namespace engine {
class Image;
}

struct JoystickButton {
  engine::Handle<engine::Image> backgroundCircle;
  engine::Handle<engine::Image> mainButton;
  engine::vec4 defaultArea{0};  // x, y, width, height of the button at rest
  engine::vec2 touchOffset{0};
  engine::vec2 currentTouchPos{0};
  int touchID = -1;
  bool isActive = false;
};

class UIMobileJoystick : public SingletonBehaviour<UIMobileJoystick> {
 public:
  engine::vec2 moveDirection{0};
  float circleSize = 240;
  float buttonSize = 200;
  float marginLeft = 150;
  float marginBottom = 150;
  JoystickButton moveTouch;
  engine::vec2 ScreenSize{0};
  float portraitHorizontalUnit = 0;
  float portraitVerticalUnit = 0;
  float landscapeHorizontalUnit = 0;
  float landscapeVerticalUnit = 0;
  float horizontalSize = 0;
  float verticalSize = 0;
  engine::Handle<engine::Image> imgJoystickButton;
  engine::Handle<engine::Image> imgJoystickCircle;
  bool firstTouch = false;

  // Pixels a finger travels for full deflection.
  static constexpr float kFullDeflection = 75;

  void GetScreenSize();
  // `yFromTop` is measured down from the top of the screen.
  void MobileButtonsCheck(float x, float yFromTop, int touchId);
  void MobileButtonStop(int touchId);
  void ShowMovementButton(bool status);

  void AwakeInstance() override;
  void Start() override;
  void Update() override;

 private:
  void ReadInput();
  static void Place(const engine::Handle<engine::Image>& image, const engine::vec2& corner, float size);
};
