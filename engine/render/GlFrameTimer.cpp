/*
 * Measures frames with a ring of timer queries, one per frame between BeginFrame and EndFrame.
 * Results are collected at the start of later frames, so reading them does not stall.
 */
#include "engine/render/GlFrameTimer.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace engine {

GlFrameTimer::GlFrameTimer(bool es) {
  available_ = !es && epoxy_gl_version() >= 33;
  if (available_) glGenQueries(kQueries, queries_);
}

GlFrameTimer::~GlFrameTimer() {
  if (available_) glDeleteQueries(kQueries, queries_);
}

void GlFrameTimer::BeginFrame() {
  if (!available_ || running_) return;
  // Collect whatever has finished, oldest first; a query still pending is skipped this frame.
  for (int k = 1; k <= kQueries; ++k) {
    // With next_ at 2 the order is 3, 0, 1, 2, so the newest finished result is the one that stays
    // in seconds_.
    const int i = (next_ + k) % kQueries;
    if (!pending_[i]) continue;
    GLint ready = 0;
    glGetQueryObjectiv(queries_[i], GL_QUERY_RESULT_AVAILABLE, &ready);
    if (!ready) continue;
    GLuint64 nanoseconds = 0;
    glGetQueryObjectui64v(queries_[i], GL_QUERY_RESULT, &nanoseconds);
    seconds_ = static_cast<float>(static_cast<double>(nanoseconds) * 1e-9);
    measured_ = true;
    pending_[i] = false;
  }
  // The ring is full: this frame goes unmeasured, and EndFrame does nothing because running_ stays
  // false.
  if (pending_[next_]) return;
  glBeginQuery(GL_TIME_ELAPSED, queries_[next_]);
  running_ = true;
}

void GlFrameTimer::EndFrame() {
  if (!running_) return;
  glEndQuery(GL_TIME_ELAPSED);
  pending_[next_] = true;
  next_ = (next_ + 1) % kQueries;
  running_ = false;
}

bool GlFrameTimer::LastFrameSeconds(float& seconds) const {
  if (!measured_) return false;
  seconds = seconds_;
  return true;
}

}  // namespace engine
