#pragma once
// Builds the geometry of every enabled canvas once per frame and hands it to the renderer.
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/render/RenderContributor.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class RenderSystem;
class Text;

class UISystem : public EngineSystem, public RenderContributor {
 public:
  explicit UISystem(RenderSystem* renderer);
  ~UISystem() override;
  static UISystem* Find();

  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);

  // A pointer pressed and released at `screenPosition` (pixels from the lower left) clicks the
  // topmost button of a screen canvas under it, as laid out in the last frame. Returns
  // whether one was clicked.
  bool Click(const vec2& screenPosition);

  FramePhase phase() const override { return FramePhase::Draw; }
  void PrepareFrame() override;
  void CollectWorld(std::vector<DrawItem>& transparent) override;
  void CollectOverlay(std::vector<DrawItem>& items) override;

 private:
  struct Batch {
    Mesh mesh;
    std::shared_ptr<Material> material;
  };
  struct CanvasGeometry {
    Canvas* canvas;
    std::vector<std::unique_ptr<Batch>> batches;
    size_t used = 0;
  };
  void Build(CanvasGeometry& geometry);
  void Walk(GameObject& object, const Rect& parent, CanvasGeometry& geometry);
  void AddText(CanvasGeometry& geometry, const Text& text, const Rect& rect);
  Batch& BatchFor(CanvasGeometry& geometry, const TexturePtr& texture);
  void AddQuad(Batch& batch, const vec2& min, const vec2& max, const vec2& uvMin, const vec2& uvMax, const vec4& color);

  struct ButtonArea {
    Handle<Button> button;
    Rect rect;
  };

  RenderSystem* renderer_;
  std::vector<ButtonArea> buttons_;  // screen canvases, in drawing order
  std::vector<CanvasGeometry> canvases_;
  std::shared_ptr<Font> font_;
};

}  // namespace engine
