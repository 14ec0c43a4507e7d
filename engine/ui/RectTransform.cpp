/*
 * Turns anchors, pivot, size and offset into rectangles, and converts that placement to and from a
 * local position. No rectangle is stored: ParentRect and RectOf call each other up the hierarchy
 * until a canvas, an object without a RectTransform or the top ends the climb.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

Rect RectTransform::Compute(const Rect& parent) const {
  const vec2 span = parent.size();
  const vec2 lo = parent.min + anchorMin * span;
  const vec2 hi = parent.min + anchorMax * span;
  const vec2 size = (hi - lo) + sizeDelta;
  // With a parent from 0 to 200, both anchors 0.5, pivot 0 and size 100, the element spans 100 to
  // 200.
  const vec2 pivotPoint = lo + (hi - lo) * pivot + anchoredPosition;
  const vec2 min = pivotPoint - size * pivot;
  return {min, min + size};
}

namespace {

vec2 PivotOf(const RectTransform* rt) { return rt ? rt->pivot : vec2(0.5f); }

// The rectangle `object` spans: canvases are roots, elements follow their parents.
Rect RectOf(const GameObject& object) {
  if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->rect();
  const RectTransform* rt = object.GetComponent<RectTransform>();
  if (!rt) return {};
  return rt->Compute(rt->ParentRect());
}

}  // namespace

Rect RectTransform::ParentRect() const {
  const Transform* parent = transform()->parent();
  return parent ? RectOf(*parent->gameObject()) : Rect{vec2(0), vec2(Screen::width(), Screen::height())};
}

vec2 RectTransform::AnchorOffset() const {
  const Rect parent = ParentRect();
  const vec2 span = parent.size();
  // The same point Compute places the pivot from, before `anchoredPosition` is added.
  const vec2 anchorPoint = parent.min + glm::mix(anchorMin, anchorMax, pivot) * span;
  const Transform* parentTransform = transform()->parent();
  const RectTransform* parentRect = parentTransform ? parentTransform->gameObject()->GetComponent<RectTransform>() : nullptr;
  const vec2 parentPivot = parent.min + PivotOf(parentRect) * span;
  return anchorPoint - parentPivot;
}

vec3 RectTransform::localPosition() const {
  const vec2 p = AnchorOffset() + anchoredPosition;
  return {p, transform()->localPosition().z};
}

void RectTransform::SetLocalPosition(const vec3& position) {
  if (!math::IsFinite(position)) return;
  anchoredPosition = vec2(position) - AnchorOffset();
  // x and y live in `anchoredPosition`, so the transform keeps only z.
  transform()->SetLocalPosition({0, 0, position.z});
}

}  // namespace engine
