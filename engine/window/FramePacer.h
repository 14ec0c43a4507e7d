#pragma once
// Holds frames to a target rate: after each frame it says how long to wait so that frames
// start one period apart. A frame that took longer than the period waits nothing, and a frame
// more than a period late starts the cadence over instead of rushing the next ones to catch up.
namespace engine {

class FramePacer {
 public:
  // Called when a frame is done at `now` (seconds); returns the seconds to wait before the
  // next frame. `framesPerSecond` <= 0: no limit.
  double Wait(double now, int framesPerSecond);

 private:
  double nextFrameDue_ = 0;
};

}  // namespace engine
