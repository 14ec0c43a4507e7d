#pragma once
// Builds the geometry of every enabled canvas once per frame and hands it to the renderer,
// and drives the buttons: the mouse and fingers press and release them on screen canvases
// (hover, press, click), the arrow keys, Tab and a gamepad's pad or left stick move a
// selection between them and Return or the gamepad's A presses the selected one, and a gaze
// pointer (GazePointer) rests on those of world canvases.
#include <memory>
#include <optional>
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

struct UiRayHit {
  Button* button = nullptr;  // null: the ray met a world canvas but no button on it
  vec3 point{0};
  float distance = 0;
};

class UISystem : public EngineSystem, public RenderContributor {
 public:
  // A stick pushed past this selects the next button, again after the repeat delay.
  static constexpr float kStickThreshold = 0.5f;
  static constexpr float kNavigationRepeat = 0.35f;  // seconds

  explicit UISystem(RenderSystem* renderer);
  ~UISystem() override;
  static UISystem* Find();

  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);

  // A pointer pressed and released at `screenPosition` (pixels from the lower left) clicks the
  // topmost button of a screen canvas under it, as laid out in the last frame. Returns
  // whether one was clicked.
  bool Click(const vec2& screenPosition);
  // The topmost button of a screen canvas under `screenPosition`, or null.
  Button* ButtonAt(const vec2& screenPosition) const;
  // Where `button` was drawn in the last frame: pixels for a screen canvas; empty when it
  // was not drawn or stands on a world canvas.
  std::optional<Rect> ScreenRectOf(const Button& button) const;
  // The nearest world canvas the ray meets within `maxDistance` metres, and the topmost
  // button under that point.
  std::optional<UiRayHit> RaycastWorld(const vec3& origin, const vec3& direction, float maxDistance) const;

  // What a gaze rests on (GazePointer); shown highlighted like a hovered button.
  void SetGazed(Button* button);
  // The button the keys and the gamepad act on; null when none is selected.
  Button* selected() const;
  void Select(Button* button);

  void OnUpdate() override;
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
    float scale = 1;
  };
  struct ButtonArea {
    Handle<Button> button;
    Rect rect;               // pixels on a screen canvas, canvas units on a world canvas
    Handle<Canvas> canvas;   // world canvases only
    bool blocker = false;    // an image that stops pointers (no button)
  };

  void Build(CanvasGeometry& geometry);
  void Walk(GameObject& object, const Rect& parent, CanvasGeometry& geometry, float alpha);
  void AddText(CanvasGeometry& geometry, const Text& text, const Rect& rect, float alpha);
  Batch& BatchFor(CanvasGeometry& geometry, const TexturePtr& texture);
  void AddQuad(Batch& batch, const vec2& min, const vec2& max, const vec2& uvMin, const vec2& uvMax, const vec4& color);

  // ---- interaction ----
  void UpdatePointer();
  void UpdateTouches();
  void UpdateNavigation();
  // The on-screen direction asked for this frame by keys, pad or stick; zero for none.
  vec2 NavigationRequest();
  void MoveSelection(const vec2& direction);
  void UpdateHighlights();
  bool Usable(const Button* button) const;
  // Whether a pointer-stopping image drawn later lies over the centre of buttons_[index].
  bool Covered(size_t index) const;

  RenderSystem* renderer_;
  std::vector<ButtonArea> buttons_;       // screen canvases, in drawing order
  std::vector<ButtonArea> worldButtons_;  // world canvases, in drawing order
  std::vector<CanvasGeometry> canvases_;
  std::shared_ptr<Font> font_;

  Handle<Button> hovered_;        // under the mouse
  Handle<Button> mousePressed_;   // went down on this one
  struct FingerPress {
    int fingerId;
    Handle<Button> button;
  };
  std::vector<FingerPress> fingers_;
  Handle<Button> selected_;
  Handle<Button> gazed_;
  vec2 lastMouse_{-1};
  bool mouseSeen_ = false;
  double nextStickMove_ = 0;
};

}  // namespace engine
