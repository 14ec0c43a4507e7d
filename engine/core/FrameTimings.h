#pragma once
// Where the last frame's time went, in wall-clock seconds measured around the frame loop's
// steps. For the frame-time overlay and benchmarks only: game code never reads it, so a
// replayed run stays the same however fast the machine is.
namespace engine {

struct FrameTimings {
  float interval = 0;  // from the start of the previous frame to the start of this one
  float update = 0;    // input, Start, Update, timed sequences, LateUpdate, destruction, loads
  float physics = 0;   // the physics steps (FixedUpdate, world steps, triggers)
  float drawing = 0;   // rendering and the end-of-frame waits
};

}  // namespace engine
