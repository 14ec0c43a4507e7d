/*
 * Works out a canvas's scale and area, and registers it with the UISystem from OnEnable until
 * OnDisable.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"

namespace engine {

float Canvas::scaleFactor() const {
  if (renderMode != RenderMode::ScreenSpaceOverlay) return 1;
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  return scaler ? scaler->ScaleFor(vec2(Screen::width(), Screen::height())) : 1;
}

Rect Canvas::rect() const {
  if (renderMode == RenderMode::ScreenSpaceOverlay) {
    // A 1920x1080 screen at scale 1.5 gives an area of 1280x720 units.
    return {vec2(0), vec2(Screen::width(), Screen::height()) / scaleFactor()};
  }
  const RectTransform* rt = GetComponent<RectTransform>();
  const vec2 size = rt ? rt->sizeDelta : vec2(100);
  const vec2 pivot = rt ? rt->pivot : vec2(0.5f);
  // The pivot is the origin: with the fallback size 100 and pivot 0.5 the box runs from -50 to 50
  // each way.
  return {-size * pivot, size * (vec2(1) - pivot)};
}

void Canvas::OnEnable() {
  if (UISystem* s = UISystem::Find()) s->Register(this);
}

void Canvas::OnDisable() {
  if (UISystem* s = UISystem::Find()) s->Unregister(this);
}

}  // namespace engine
