#pragma once
// A label in the default font: string (lines split at '\n'), colour, size in canvas units and
// horizontal alignment inside its RectTransform; the lines are centred vertically.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 24;
  TextAlignment alignment = TextAlignment::Left;
};

}  // namespace engine
