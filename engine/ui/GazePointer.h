#pragma once
// Buttons on world canvases pressed by looking: each frame a ray along this object's forward
// axis (the camera's) finds the button it rests on; resting on one for `dwellTime` seconds
// of real time clicks it, once per visit. The optional `reticle` picture shows where the
// gaze is: small and `idleColor` over nothing, larger and `aimColor` over a button, growing
// as the dwell fills.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {

class Button;
class RectTransform;
class Image;

class GazePointer : public Behaviour {
 public:
  float dwellTime = 1;       // seconds
  float maxDistance = 50;    // metres
  Handle<Image> reticle;
  vec4 idleColor{1, 1, 1, 0.8f};
  vec4 aimColor{0.3f, 1, 0.4f, 1};
  float idleSize = 10;       // reticle canvas units
  float aimSize = 22;

  // The button looked at, or null.
  Button* gazed() const { return gazed_.Get(); }
  // 0..1 of the dwell on the button looked at; 0 over nothing.
  float progress() const;

  void Update() override;
  void OnDisable() override;

 private:
  void ShowReticle();
  Handle<Button> gazed_;
  double gazeStart_ = 0;
  bool fired_ = false;
};

}  // namespace engine
