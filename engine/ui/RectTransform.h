#pragma once
// Placement of an interface element inside its parent's rectangle: anchors (0..1 of the
// parent), a pivot (0..1 of itself), a size added to the anchored span, and a position of
// the pivot from the anchors. Units are pixels on a screen canvas, canvas units in the world.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

struct Rect {
  vec2 min{0};
  vec2 max{0};
  vec2 size() const { return max - min; }
  bool Contains(const vec2& p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

class RectTransform : public Component {
 public:
  vec2 anchorMin{0.5f};
  vec2 anchorMax{0.5f};
  vec2 pivot{0.5f};
  vec2 sizeDelta{100};
  vec2 anchoredPosition{0};

  // This element's rectangle, given its parent's.
  Rect Compute(const Rect& parent) const;
  // The parent's rectangle: the screen for a screen canvas, the canvas's own box for a world
  // canvas, else the parent element's.
  Rect ParentRect() const;
  // The pivot's place relative to the parent's pivot (x, y), and the transform's own z.
  // Setting it moves `anchoredPosition` accordingly.
  vec3 localPosition() const;
  void SetLocalPosition(const vec3& position);

 private:
  // The parent's pivot point to this element's anchor reference point.
  vec2 AnchorOffset() const;
};

}  // namespace engine
