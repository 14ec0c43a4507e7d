/*
 * Splits text at newlines, wraps paragraphs by measured width and records whether the block fits.
 * LayOut tries the wanted size first; if shrinking is on and the block overflows, it repeats the
 * whole layout at each smaller size, because the line breaks change with it.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace engine {
namespace {

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    // Empty text still gives one empty line, and a trailing newline adds one.
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

}  // namespace

float TextLayout::Width(const Font& font, const std::string& line, float fontSize) {
  return font.Width(line) * std::max(fontSize, 0.0f) / Font::kBakeSize;
}

TextBlock TextLayout::AtSize(const Font& font, const std::string& text, float fontSize, const TextFit& fit) {
  TextBlock block;
  block.fontSize = fontSize;
  for (const std::string& paragraph : SplitLines(text)) {
    if (!fit.wrap || Width(font, paragraph, fontSize) <= fit.box.x) {
      block.lines.push_back(paragraph);
      continue;
    }
    // Greedy: as many words on a line as fit.
    std::string line;
    size_t start = 0;
    // A trailing space leaves `start` equal to the size, giving one last empty word; the next step
    // passes the size and ends the loop.
    while (start <= paragraph.size()) {
      size_t end = paragraph.find(' ', start);
      if (end == std::string::npos) end = paragraph.size();
      const std::string word = paragraph.substr(start, end - start);
      const std::string joined = line.empty() ? word : line + " " + word;
      // An empty line takes its word at any width, so an overlong word stays whole.
      if (!line.empty() && Width(font, joined, fontSize) > fit.box.x) {
        block.lines.push_back(line);
        line = word;
      } else {
        line = joined;
      }
      start = end + 1;
    }
    block.lines.push_back(line);
  }
  for (const std::string& line : block.lines) block.size.x = std::max(block.size.x, Width(font, line, fontSize));
  block.size.y = fontSize * kLineSpacing * static_cast<float>(block.lines.size());
  // The last line needs only the glyphs' height, not a full line's spacing below it.
  const float height = block.size.y - fontSize * (kLineSpacing - 1);
  // Two lines at size 10 have a `size.y` of 24, but only 22 must fit.
  block.fits = block.size.x <= fit.box.x && height <= fit.box.y;
  return block;
}

TextBlock TextLayout::LayOut(const Font& font, const std::string& text, const TextFit& fit) {
  TextBlock block = AtSize(font, text, fit.fontSize, fit);
  if (!fit.shrinkToFit || block.fits) return block;
  const float floor = std::max(fit.minFontSize, 1.0f);
  // Steps of 4 % are finer than the eye tells apart; at most some forty tries.
  for (float size = fit.fontSize * 0.96f; size > floor; size *= 0.96f) {
    block = AtSize(font, text, size, fit);
    if (block.fits) return block;
  }
  // The smaller of the two, so a label already below the floor is not enlarged.
  return AtSize(font, text, std::min(floor, fit.fontSize), fit);
}

}  // namespace engine
