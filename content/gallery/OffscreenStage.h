#pragma once
// An engine of its own (with physics) that draws offscreen with the GL renderer: for the contact sheet and
// for benchmarks that render the generated content without a window.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "engine/window/OffscreenContext.h"

namespace content {

class OffscreenStage {
 public:
  OffscreenStage(int width, int height);
  ~OffscreenStage();
  OffscreenStage(const OffscreenStage&) = delete;
  OffscreenStage& operator=(const OffscreenStage&) = delete;

  // False (logged) when no GL context could be made; frames then draw nothing.
  bool ok() const { return ok_; }
  engine::Engine& engine() { return *engine_; }
  engine::Camera* camera() const { return camera_; }
  engine::RenderSystem* render() const { return render_; }

  void Resize(int width, int height);
  // The text written over the top of every frame (empty: none).
  void SetCaption(const std::string& text);
  // Runs one frame of `dt` seconds (drawing it) and, when `out` is given, reads it back.
  bool Frame(engine::Texture* out = nullptr, double dt = 1.0 / 60);

 private:
  engine::OffscreenContext context_;
  std::unique_ptr<engine::Engine> engine_;
  engine::RenderSystem* render_ = nullptr;
  engine::Camera* camera_ = nullptr;
  engine::Text* caption_ = nullptr;
  bool ok_ = false;
};

}  // namespace content
