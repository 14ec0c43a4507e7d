#include "engine/ui/VerticalStack.h"

#include "engine/core/GameObject.h"

namespace engine {

void VerticalStack::Arrange() {
  std::vector<RectTransform*> shown;
  float height = 0;
  for (const Handle<RectTransform>& h : items) {
    RectTransform* r = h.Get();
    if (!r || !r->gameObject()->activeSelf()) continue;
    height += r->sizeDelta.y + (shown.empty() ? 0 : spacing);
    shown.push_back(r);
  }
  float top = centreY + height / 2;
  for (RectTransform* r : shown) {
    r->anchoredPosition.y = top - r->sizeDelta.y * (1 - r->pivot.y);
    top -= r->sizeDelta.y + spacing;
  }
}

}  // namespace engine
