/*
 * Builds and frees the GL objects behind one drawable surface. Resize makes a framebuffer around a
 * colour texture, plus either a depth buffer on it or, with samples, a second multisampled
 * framebuffer with colour and depth of its own. Drawing goes to the multisampled one when it
 * exists, so Resolve has to run before the texture is read.
 */
#include "engine/render/GlRenderTarget.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

GlRenderTarget::~GlRenderTarget() { Delete(); }

// GL ignores the name 0 here, so a target never built, or built without samples, goes through the
// same calls.
void GlRenderTarget::Delete() {
  glDeleteFramebuffers(1, &msaaFbo_);
  glDeleteRenderbuffers(1, &msaaColor_);
  glDeleteRenderbuffers(1, &msaaDepth_);
  glDeleteFramebuffers(1, &fbo_);
  glDeleteTextures(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
  width_ = height_ = 0;
  samples_ = -1;
}

// A rebuild leaves its new framebuffer bound, while the early return changes no binding, so bind
// explicitly before drawing.
bool GlRenderTarget::Resize(int width, int height, int samples) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Clamped before the comparison below: where the driver's limit is 4, asking for 8 again matches
  // the stored 4 and rebuilds nothing.
  samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
  if (fbo_ && width == width_ && height == height_ && samples == samples_) return true;
  Delete();
  width_ = width;
  height_ = height;
  samples_ = samples;

  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter reads mipmaps and only level 0 exists, so without this the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  if (samples == 0) {
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  } else {
    glGenFramebuffers(1, &msaaFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glGenRenderbuffers(1, &msaaColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glGenRenderbuffers(1, &msaaDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::ErrorOnce("gl-framebuffer", "The render target is incomplete; frames may be blank.");
    return false;
  }
  return true;
}

void GlRenderTarget::BindForDrawing() const { glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_ ? msaaFbo_ : fbo_); }

void GlRenderTarget::Resolve() const {
  if (!msaaFbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  // GL requires matching rectangles when resolving samples, so any scaling has to happen
  // afterwards, from the resolved colour.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace engine
