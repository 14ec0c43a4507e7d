#pragma once
// A framebuffer the GL backend draws into: a colour texture (so it can be sampled, upscaled
// or warped onto another target) and a depth buffer, drawn through a multisampled twin when
// asked for samples. Scene targets, the offscreen output and per-eye targets are each one.
namespace engine {

class GlRenderTarget {
 public:
  GlRenderTarget() = default;
  ~GlRenderTarget();
  GlRenderTarget(const GlRenderTarget&) = delete;
  GlRenderTarget& operator=(const GlRenderTarget&) = delete;

  // (Re)creates the buffers when the size or samples changed; samples are capped at what the
  // driver offers. False (logged once) if the driver finds the target incomplete.
  bool Resize(int width, int height, int samples);
  // Binds the framebuffer to draw into (the multisampled one when there is one).
  void BindForDrawing() const;
  // Resolves the samples into the colour texture; nothing to do without samples.
  void Resolve() const;
  // The framebuffer holding the resolved colour, for reads and blits.
  unsigned resolvedFramebuffer() const { return fbo_; }
  unsigned colorTexture() const { return color_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Delete();

  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  int width_ = 0, height_ = 0, samples_ = -1;
};

}  // namespace engine
