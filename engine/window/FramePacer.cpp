/*
 * Works out the wait before each frame from the time the next one is due, which it carries between
 * calls.
 */
#include "engine/window/FramePacer.h"

namespace engine {

double FramePacer::Wait(double now, int framesPerSecond) {
  if (framesPerSecond <= 0) {
    nextFrameDue_ = 0;
    return 0;
  }
  const double period = 1.0 / framesPerSecond;
  const double wait = nextFrameDue_ > now ? nextFrameDue_ - now : 0;
  const double start = now + wait;  // of the next frame
  // At 10 fps with a frame due at 5.0: done at 5.03, the next is due at 5.1; done at 5.25, at
  // 5.35.
  nextFrameDue_ = start - nextFrameDue_ > period ? start + period : nextFrameDue_ + period;
  return wait;
}

}  // namespace engine
