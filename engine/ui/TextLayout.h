#pragma once
// Breaks a label into lines and picks its size so that it fits a box; pure, no drawing.
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Font;

enum class TextAlignment { Left, Center, Right };

struct TextBlock {
  float fontSize = 0;
  std::vector<std::string> lines;
  vec2 size{0};  // widest line and the height of all lines, in canvas units
  bool fits = true;
};

struct TextFit {
  float fontSize = 24;
  vec2 box{0};  // the space the lines may take (padding already taken off)
  bool wrap = false;
  bool shrinkToFit = false;
  float minFontSize = 8;  // [Limit: > 0; shrinking stops here even if the text still overflows]
};

class TextLayout {
 public:
  static constexpr float kLineSpacing = 1.2f;  // line height over font size

  // Lines split at '\n'; with `wrap`, also at spaces so no line is wider than the box (a word
  // wider than the box stays whole on its own line). With `shrinkToFit`, the largest size from
  // `fontSize` down to `minFontSize` whose block fits; `fits` says whether one did.
  static TextBlock LayOut(const Font& font, const std::string& text, const TextFit& fit);
  // The width of `line` at `fontSize`.
  static float Width(const Font& font, const std::string& line, float fontSize);

 private:
  static TextBlock AtSize(const Font& font, const std::string& text, float fontSize, const TextFit& fit);
};

}  // namespace engine
