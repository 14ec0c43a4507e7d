/*
 * Finds a font file, bakes its glyphs into one atlas texture and lays out characters from it. The
 * constructor tries Bake and falls back to BakeBoxes; both fill the same glyph records and atlas,
 * so Glyph and Width work alike with or without a face.
 */
#include "engine/ui/Font.h"

#include <fontconfig/fontconfig.h>
#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Characters 32 to 126, space to tilde; a glyph's record is at its code minus 32.
constexpr int kFirst = 32, kCount = 95, kAtlas = 512;

std::string FindFontFile() {
  std::string path;
  if (!FcInit()) return path;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:style=Book"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* file = nullptr;
    // The string belongs to `match`, so it is copied into `path` before the pattern is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  // Only this one look-up needs fontconfig; let it free its caches now.
  FcFini();
  return path;
}

}  // namespace

// The look-up and the baking happen once, at the first call; later calls share that font.
std::shared_ptr<Font> Font::Default() {
  static std::shared_ptr<Font> font = std::make_shared<Font>(FindFontFile());
  return font;
}

Font::Font(const std::string& path) : atlas_(std::make_shared<Texture>(kAtlas, kAtlas, vec4(1, 1, 1, 0))) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (path.empty() || data.empty() || !Bake(data)) {
    Log::ErrorOnce("font-missing", "No usable TrueType font (" + (path.empty() ? std::string("fontconfig found none") : path) +
                                       "); text is drawn as boxes. Install fonts-dejavu-core.");
    BakeBoxes();
  }
}

bool Font::Bake(const std::vector<unsigned char>& data) {
  std::vector<unsigned char> coverage(static_cast<size_t>(kAtlas) * kAtlas);
  bakedChars_.resize(sizeof(stbtt_bakedchar) * kCount);
  auto* chars = reinterpret_cast<stbtt_bakedchar*>(bakedChars_.data());
  // The result is positive only if all the glyphs fit. Zero or a negative number means that some
  // or all did not, and a partial atlas is rejected.
  if (stbtt_BakeFontBitmap(data.data(), 0, kBakeSize, coverage.data(), kAtlas, kAtlas, kFirst, kCount, chars) <= 0) {
    return false;
  }
  // Coverage goes into alpha; rows flip because the atlas is stored bottom up.
  for (int y = 0; y < kAtlas; ++y) {
    for (int x = 0; x < kAtlas; ++x) {
      const float a = coverage[static_cast<size_t>(y) * kAtlas + static_cast<size_t>(x)] / 255.0f;
      atlas_->SetPixel(x, kAtlas - 1 - y, vec4(1, 1, 1, a));
    }
  }
  atlas_->MarkChanged();
  hasFace_ = true;
  return true;
}

void Font::BakeBoxes() {
  // Every glyph is the same solid cell, so missing text still shows where it is.
  bakedChars_.assign(sizeof(stbtt_bakedchar) * kCount, 0);
  auto* chars = reinterpret_cast<stbtt_bakedchar*>(bakedChars_.data());
  for (int i = 0; i < kCount; ++i) {
    // A 16 by 24 cell starting 2 right of the pen and 22 above the baseline; the advance of 20
    // leaves 2 free on either side.
    chars[i] = {0, 0, 16, 24, 2, -22, 20};
    if (i == 0) chars[i] = {0, 0, 0, 0, 0, 0, 20};  // space stays empty
  }
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 16; ++x) atlas_->SetPixel(x, kAtlas - 1 - y, vec4(1));
  }
  atlas_->MarkChanged();
}

GlyphQuad Font::Glyph(char c, float& penX) const {
  int index = static_cast<unsigned char>(c) - kFirst;
  // Anything outside the range shows as "?", byte by byte: a two-byte UTF-8 letter gives two of
  // them.
  if (index < 0 || index >= kCount) index = '?' - kFirst;
  const auto* chars = reinterpret_cast<const stbtt_bakedchar*>(bakedChars_.data());
  const stbtt_bakedchar& b = chars[index];
  GlyphQuad q;
  // The records measure y downwards and the quad upwards, so top and bottom swap. For a box, yoff
  // -22 and height 24 give y from -2 to 22, and v from 488/512 to 1, matching the flipped rows of
  // the atlas.
  q.min = vec2(penX + b.xoff, -(b.yoff + static_cast<float>(b.y1 - b.y0)));
  q.max = vec2(penX + b.xoff + static_cast<float>(b.x1 - b.x0), -b.yoff);
  q.uvMin = vec2(b.x0, kAtlas - b.y1) / static_cast<float>(kAtlas);
  q.uvMax = vec2(b.x1, kAtlas - b.y0) / static_cast<float>(kAtlas);
  penX += b.xadvance;
  return q;
}

float Font::Width(const std::string& text) const {
  float pen = 0;
  for (char c : text) Glyph(c, pen);
  return pen;
}

}  // namespace engine
