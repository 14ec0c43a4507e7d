#include "engine/ui/VerticalStack.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {

RectTransform* Shown(const Handle<RectTransform>& h) {
  RectTransform* r = h.Get();
  return r && r->gameObject()->activeSelf() ? r : nullptr;
}

}  // namespace

// Runs every frame in a menu: two passes over the handles, nothing allocated.
void VerticalStack::Arrange() {
  float height = 0;
  bool first = true;
  for (const Handle<RectTransform>& h : items) {
    if (RectTransform* r = Shown(h)) {
      height += r->sizeDelta.y + (first ? 0 : spacing);
      first = false;
    }
  }
  float top = centreY + height / 2;
  for (const Handle<RectTransform>& h : items) {
    if (RectTransform* r = Shown(h)) {
      r->anchoredPosition.y = top - r->sizeDelta.y * (1 - r->pivot.y);
      top -= r->sizeDelta.y + spacing;
    }
  }
}

}  // namespace engine
