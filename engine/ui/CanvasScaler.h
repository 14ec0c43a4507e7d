#pragma once
// Scales a screen canvas with the window: the layout is made for `referenceResolution`, and
// the canvas's units grow or shrink with the screen so that layout keeps its proportions.
// Expand (the default) keeps the whole reference box on screen at every window shape, from
// a portrait phone to 21:9: the canvas gets wider or taller than the reference, never
// smaller. MatchWidthOrHeight blends between following the width (0) and the height (1).
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

enum class ScreenMatchMode { Expand, MatchWidthOrHeight };

class CanvasScaler : public Component {
 public:
  vec2 referenceResolution{1280, 720};  // [Limit: > 0 each way; else the scale is 1]
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0;  // 0..1, MatchWidthOrHeight only

  // Pixels per canvas unit for a screen of `screen` pixels; 1 for an empty screen.
  float ScaleFor(const vec2& screen) const;
};

}  // namespace engine
