#pragma once
// A label in the default font: string (lines split at '\n'), colour, size in canvas units and
// horizontal alignment inside its RectTransform; the lines are centred vertically.
// A label can keep inside its box: `padding` keeps a margin on each side, `wrap` breaks lines
// at spaces to the box's width, and `shrinkToFit` lowers the size (not below `minFontSize`)
// until the block fits the box both ways.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 24;
  TextAlignment alignment = TextAlignment::Left;
  vec2 padding{0};  // canvas units left and right (x), top and bottom (y)
  bool wrap = false;
  bool shrinkToFit = false;
  float minFontSize = 8;

  // The block as laid out in a box of `box` units; kept until the text, sizes or box change.
  const TextBlock& Layout(const Font& font, const vec2& box) const;

 private:
  struct Cache {
    std::string text;
    vec2 box{-1};
    float fontSize = -1, minFontSize = -1;
    vec2 padding{-1};
    bool wrap = false, shrinkToFit = false;
    const Font* font = nullptr;
    TextBlock block;
  };
  mutable Cache cache_;
};

}  // namespace engine
