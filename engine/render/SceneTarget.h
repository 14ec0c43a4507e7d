#pragma once
// The off-screen target the 3D scene is drawn into before it goes to the output: its size is
// the output's times a scale, and the backend upscales it with filtering. Interface and text
// are drawn afterwards at the output's full size, so they stay sharp.
//
// With `dynamic` set the scale follows the frame time to hold `budgetSeconds`: it falls while
// frames come late and climbs back while they have room, always within [minScale, maxScale].
// Pixel work grows with the square of the scale, so 0.7 costs about half the pixels of 1.
// Stereo's per-eye targets follow the same rule: each eye asks `SizeFor` with its own size and
// the share of the screen's density that size already is, and the floor holds for the screen's
// density (an eye image drawn at 0.7 of it by default is never made smaller still).
//
// Frame times that cannot be the load are ignored: hitches over `kHitchSeconds` (a scene
// load) quietly, impossible ones (negative, not finite) with one log line.
#include "engine/math/Math.h"

namespace engine {

class SceneTarget {
 public:
  static constexpr double kHitchSeconds = 0.5;

  bool dynamic = false;
  float minScale = 0.7f;  // [Limit: 0.25..1]
  float maxScale = 1.0f;  // [Limit: minScale..1]
  double budgetSeconds = 1.0 / 60;  // [Limit: > 0]

  // One frame's time, from the start of one frame to the start of the next.
  void AddFrameTime(double seconds);
  // The fraction of the output's width and height drawn: 1 when not dynamic.
  float scale() const;
  // The target's pixels for an output of `width` × `height` (each side scaled, at least 1).
  // `density`: the share of the screen's pixel density that `width` × `height` already is.
  glm::ivec2 SizeFor(int width, int height, float density = 1) const;
  // Back to full size, forgetting the frame times seen.
  void Reset();

 private:
  float Clamped(float s) const;

  double smoothed_ = 0;
  float scale_ = 1;
};

}  // namespace engine
