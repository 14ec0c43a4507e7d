#pragma once
// A GL context without a window: EGL on Mesa's surfaceless platform. Rendering goes into
// framebuffer objects; nothing is shown.
#include <string>

namespace engine {

class OffscreenContext {
 public:
  OffscreenContext() = default;
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  // Creates an OpenGL 3.3 core context (or, failing that, OpenGL ES 3.0; with `preferEs` the
  // other way round) and makes it current. On failure `error` says why.
  bool Create(std::string& error, bool preferEs = false);
  void Destroy();
  bool isCurrent() const;
  bool isEs() const { return es_; }

 private:
  void* display_ = nullptr;
  void* context_ = nullptr;
  bool es_ = false;
};

}  // namespace engine
