#include "engine/render/GlFrameTimer.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace engine {

GlFrameTimer::GlFrameTimer(bool es) {
  available_ = !es && epoxy_gl_version() >= 33;
  if (available_) glGenQueries(kInFlight, queries_.data());
}

GlFrameTimer::~GlFrameTimer() {
  if (!available_) return;
  if (running_ >= 0) glEndQuery(GL_TIME_ELAPSED);
  glDeleteQueries(kInFlight, queries_.data());
}

void GlFrameTimer::BeginFrame() {
  if (!available_ || running_ >= 0) return;
  Collect();
  if (waiting_[static_cast<size_t>(next_)]) return;
  running_ = next_;
  glBeginQuery(GL_TIME_ELAPSED, queries_[static_cast<size_t>(running_)]);
}

void GlFrameTimer::EndFrame() {
  if (running_ < 0) return;
  glEndQuery(GL_TIME_ELAPSED);
  waiting_[static_cast<size_t>(running_)] = true;
  next_ = (running_ + 1) % kInFlight;
  running_ = -1;
}

void GlFrameTimer::Collect() {
  // Oldest first, from the one after the last started.
  for (int k = 0; k < kInFlight; ++k) {
    const auto i = static_cast<size_t>((next_ + k) % kInFlight);
    if (!waiting_[i]) continue;
    GLint ready = 0;
    glGetQueryObjectiv(queries_[i], GL_QUERY_RESULT_AVAILABLE, &ready);
    if (!ready) continue;
    GLuint64 nanoseconds = 0;
    glGetQueryObjectui64v(queries_[i], GL_QUERY_RESULT, &nanoseconds);
    waiting_[i] = false;
    seconds_ = static_cast<float>(static_cast<double>(nanoseconds) * 1e-9);
    measured_ = true;
  }
}

bool GlFrameTimer::LastFrameSeconds(float& seconds) const {
  if (!measured_) return false;
  seconds = seconds_;
  return true;
}

}  // namespace engine
