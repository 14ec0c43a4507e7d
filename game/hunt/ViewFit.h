#pragma once
// Widens a hand-held camera's view on a narrow (portrait) screen, so at least
// `minHorizontalFieldOfView` degrees are seen across: a level grid or a pack that fits a
// landscape screen is not cut off in portrait. The designed vertical field of view is kept
// wherever it already gives that much. A stereo view is the viewer's and is left alone.
#include "engine/core/Behaviour.h"

class ViewFit : public engine::Behaviour {
 public:
  float minHorizontalFieldOfView = 62;
  static constexpr float kMaxVerticalFieldOfView = 110;

  // The vertical field of view that shows at least `minHorizontal` degrees across at
  // `aspect` (width over height), and never less than `designed`.
  static float VerticalFor(float designed, float minHorizontal, float aspect);

  void Start() override;
  void LateUpdate() override;

 private:
  float designed_ = 60;
};
