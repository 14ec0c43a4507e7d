/*
 * Lays the label out on demand and keeps the block until an input changes.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

const TextBlock& Text::Layout(const Font& font, const vec2& box) const {
  Cache& c = cache_;
  if (c.text != text || c.box != box || c.fontSize != fontSize || c.minFontSize != minFontSize ||
      c.padding != padding || c.wrap != wrap || c.shrinkToFit != shrinkToFit || c.font != &font) {
    c = {text, box, fontSize, minFontSize, padding, wrap, shrinkToFit, &font, {}};
    // A box 100 wide with padding 10 leaves 80; oversized padding leaves 0, not a negative width.
    const vec2 inner = glm::max(box - 2.0f * padding, vec2(0));
    c.block = TextLayout::LayOut(font, text, {fontSize, inner, wrap, shrinkToFit, minFontSize});
  }
  return c.block;
}

}  // namespace engine
