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
// Leaving full size costs a pass of its own (the upscale), which on a software rasterizer can
// cost what the fewer pixels save: frames that are no faster scaled than they were at full size
// send it back to full size, where it stays a while before trying again (twice as long each
// time it does not pay, up to `kMaxWaitFrames`). And a scale that holds tries full size again
// now and then, the load may have become lighter than the upscale: soon at first, then twice as
// late each time full size was dearer.
//
// Frame times that cannot be the load are ignored: hitches over `kHitchSeconds` (a scene
// load) quietly, impossible ones (negative, not finite) with one log line.
#include "engine/math/Math.h"

namespace engine {

class SceneTarget {
 public:
  static constexpr double kHitchSeconds = 0.5;
  // Frames drawn before judging whether a scale pays, and the waits between tries.
  static constexpr int kJudgeFrames = 30, kFirstWaitFrames = 120, kMaxWaitFrames = 1920;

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

  // What the frame times have shown so far; Reset starts it afresh.
  struct State {
    double smoothed = 0;
    float scale = 1;
    double fullSizeSeconds = 0;  // the smoothed frame time last seen at full size
    int scaledFrames = 0;        // frames since leaving full size
    // Frames left before it may leave full size (again): the first ones too, so that the frame
    // time it judges a scale by is a settled one.
    int holdFrames = kJudgeFrames;
    int nextHoldFrames = kFirstWaitFrames;
    int nextProbeFrames = kFirstWaitFrames;  // scaled frames before the next look at full size
    int probeFrames = 0;                      // frames left of a look at full size
    double scaledSeconds = 0;                 // the smoothed frame time before it
    float resumeScale = 1;                    // the scale to go back to if full size is dearer
  };
  State s_;
};

}  // namespace engine
