#pragma once
// A TrueType font found through fontconfig and baked into an atlas for printable ASCII.
// Without a font file, glyphs are drawn as boxes (and that is logged once).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

struct GlyphQuad {
  vec2 min, max;      // pixels at the font's bake size, y up from the baseline
  vec2 uvMin, uvMax;
};

class Font {
 public:
  static constexpr float kBakeSize = 32;

  // The shared default font ("DejaVu Sans" or whatever fontconfig offers for "sans").
  static std::shared_ptr<Font> Default();
  explicit Font(const std::string& path);

  bool hasFace() const { return hasFace_; }
  const TexturePtr& atlas() const { return atlas_; }
  // Quad of `c` at pen x `penX` (bake-size pixels); advances `penX`.
  GlyphQuad Glyph(char c, float& penX) const;
  float Width(const std::string& text) const;

 private:
  bool Bake(const std::vector<unsigned char>& data);
  void BakeBoxes();
  TexturePtr atlas_;
  std::vector<unsigned char> bakedChars_;  // stbtt_bakedchar records
  bool hasFace_ = false;
};

}  // namespace engine
