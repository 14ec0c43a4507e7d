#pragma once
// Pressing the buttons of a world-space overlay by gaze: the ray along the camera's view
// meets the canvas's plane, a dot marks the spot, and resting on a button for `dwellSeconds`
// of real time (the game may be paused) presses it once; the button's "Gaze fill" grows
// from its centre meanwhile. A button without an action is not a target.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace engine {

class Camera;

class OverlayGaze {
 public:
  float dwellSeconds = 1.0f;
  // False: the dot and the fill show where the gaze rests, and another pointer presses.
  bool presses = true;

  // Puts the dot on `canvas` (as its last child, drawn over the rest).
  void Attach(Canvas& canvas);
  // One step at real time `now`.
  void Update(const Camera& camera, double now);
  void Detach();

  bool attached() const { return static_cast<bool>(canvas_); }
  // The button under the gaze, or null.
  Button* target() const { return target_.Get(); }

  // Where the ray from `origin` along `direction` meets `canvas`, in its units; false when
  // it misses the plane or runs away from it.
  static bool Hit(const Canvas& canvas, const vec3& origin, const vec3& direction, vec2& point);

 private:
  void SetFill(float progress);

  Handle<Canvas> canvas_;
  Handle<GameObject> dot_;
  Handle<Button> target_;
  double since_ = 0;
  bool pressed_ = false;
};

}  // namespace engine
