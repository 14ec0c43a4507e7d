/*
 * Builds and measures the pieces that ad overlays are made of. Element places a child object by
 * its Box; AddImage puts a picture on an existing element, while AddLabel makes its own.
 * AddPillButton joins these with a painted panel into something pressable. The text functions all
 * measure through TextWidth, so wrapping and cutting agree on what fits.
 */
#include "engine/ads/AdWidgets.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/ads/PixelPainter.h"
#include "engine/ui/Font.h"

namespace engine::adui {
namespace {

// Rounds up so that a fraction of a unit is not lost, and keeps a texture side between 1 and 4096:
// 61.3 gives 62, 0 gives 1.
int Pixels(float units) { return std::clamp(static_cast<int>(std::ceil(units)), 1, 4096); }

}  // namespace

GameObject* Element(GameObject* parent, const std::string& name, const Box& box) {
  GameObject* o = GameObject::Create(name, parent->transform());
  o->AddComponent<RectTransform>([&](RectTransform& r) {
    r.anchorMin = box.anchorMin;
    r.anchorMax = box.anchorMax;
    r.pivot = box.pivot;
    r.anchoredPosition = box.position;
    r.sizeDelta = box.size;
  });
  return o;
}

Image* AddImage(GameObject* element, const TexturePtr& texture, const vec4& color) {
  return element->AddComponent<Image>([&](Image& i) {
    i.texture = texture;
    i.color = color;
  });
}

Text* AddLabel(GameObject* parent, const std::string& name, const Box& box, const std::string& text, float fontSize,
               const vec4& color, TextAlignment alignment) {
  return Element(parent, name, box)->AddComponent<Text>([&](Text& t) {
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = alignment;
  });
}

namespace {

// Soft and a little lower, as if lit from above.
void PaintShadow(PixelPainter& p, const vec2& min, const vec2& max, float radius, float shadow) {
  // With a shadow of 20 the shape moves down by 7, which stays inside the margin of 20 that the
  // callers leave around it.
  const vec2 drop(0, -shadow * 0.35f);
  p.RoundedRect(min + drop, max + drop, radius + shadow * 0.5f, vec4(0, 0, 0, 0.45f), shadow);
}

}  // namespace

TexturePtr PanelTexture(const vec2& size, float radius, const vec4& color, float shadow) {
  const vec2 full = size + vec2(2 * shadow);
  return PaintTexture(Pixels(full.x), Pixels(full.y), [&](PixelPainter& p) {
    // A pixel in from the texture's border, so the anti-aliased edge is not cut off.
    const float inset = shadow > 0 ? 0.0f : 1.0f;
    // A 100 x 40 panel with shadow 12 gets a 124 x 64 texture and runs from (12, 12) to (112, 52).
    // Without a shadow the texture is 100 x 40 and the panel runs from (1, 1) to (99, 39).
    const vec2 min(shadow + inset), max = vec2(shadow - inset) + size;
    if (shadow > 0) PaintShadow(p, min, max, radius, shadow);
    p.RoundedRect(min, max, radius, color);
  });
}

// Every length is scaled alike, or the shadow would not match its panel once stretched: size 200 x
// 100 with shadow 20 paints 60 x 35 pixels, the shape starting at (5, 5).
TexturePtr ShadowTexture(const vec2& size, float radius, float shadow) {
  constexpr float kScale = 0.25f;
  const vec2 full = (size + vec2(2 * shadow)) * kScale;
  return PaintTexture(Pixels(full.x), Pixels(full.y), [&](PixelPainter& p) {
    const vec2 min(shadow * kScale);
    PaintShadow(p, min, min + size * kScale, radius * kScale, shadow * kScale);
  });
}

// Null or empty art comes back as it is. Otherwise the original stays untouched, since others may
// hold the same pointer. The radius is in pixels of the art.
TexturePtr RoundedArt(const TexturePtr& art, float radius) {
  if (!art || art->empty()) return art;
  // A new texture, not a copy: a copy would share the original's identity on the GPU.
  auto out = std::make_shared<Texture>(art->width(), art->height());
  out->pixels() = art->pixels();
  Texture mask(art->width(), art->height(), vec4(0));
  PixelPainter(mask).RoundedRect(vec2(0), vec2(art->width(), art->height()), radius, vec4(1));
  auto& px = out->pixels();
  const auto& m = mask.pixels();
  // Starts at 3 and steps by 4 to touch only the alpha bytes. The mask scales what is there, so
  // transparent art stays transparent: alpha 200 under a mask of 128 becomes 100.
  for (size_t i = 3; i < px.size(); i += 4) px[i] = static_cast<uint8_t>(px[i] * m[i] / 255);
  out->MarkChanged();
  return out;
}

Button* AddPillButton(GameObject* parent, const std::string& name, const Box& box, const std::string& caption,
                      float fontSize, const vec4& fill, const vec4& ink) {
  GameObject* o = Element(parent, name, box);
  const float radius = box.size.y / 2;
  // Painted white so that the image colour alone gives the fill; the radius of half the height
  // makes the ends round.
  AddImage(o, PanelTexture(box.size, radius, vec4(1)), fill);
  // Lighter over a dark fill, darker over a light one.
  const bool dark = fill.r * 0.3f + fill.g * 0.59f + fill.b * 0.11f < 0.6f;
  // Starts at size zero, so nothing of it shows until it is grown. It is made before the caption
  // so that the caption is drawn over it.
  GameObject* gaze = Element(o, "Gaze fill", Box::At(vec2(0.5f), vec2(0.5f), vec2(0), vec2(0)));
  AddImage(gaze, PanelTexture(box.size, radius, vec4(1)), dark ? vec4(1, 1, 1, 0.28f) : vec4(0, 0, 0, 0.12f));
  AddLabel(o, "Caption", Box::Fill(), caption, fontSize, ink, TextAlignment::Center);
  return o->AddComponent<Button>();
}

float TextWidth(const std::string& text, float fontSize) {
  // The font measures at its bake size, and the width scales in proportion to the font size.
  return Font::Default()->Width(text) * fontSize / Font::kBakeSize;
}

Rect LaidOutRect(const RectTransform& element) { return element.Compute(element.ParentRect()); }

// A null root is allowed and gives null, as does a name that is not found.
Button* FindButton(const GameObject* root, const std::string& name) {
  const Transform* t = root ? root->transform()->FindDeep(name) : nullptr;
  return t ? t->gameObject()->GetComponent<Button>() : nullptr;
}

// Fills each line greedily, word by word. If every character were 10 wide, "Play the game now" at
// width 100 would break after "the", because "Play the game" needs 130. Runs of spaces shrink to
// one, and an empty paragraph between two others stays as an empty line.
std::string Wrap(const std::string& text, float fontSize, float width) {
  std::string out;
  std::istringstream paragraphs(text);
  std::string paragraph;
  bool firstParagraph = true;
  while (std::getline(paragraphs, paragraph)) {
    if (!firstParagraph) out += '\n';
    firstParagraph = false;
    std::istringstream words(paragraph);
    std::string word, line;
    while (words >> word) {
      const std::string candidate = line.empty() ? word : line + " " + word;
      // The test for an empty line lets a word wider than `width` stand whole on its own line,
      // with no blank line put before it.
      if (!line.empty() && TextWidth(candidate, fontSize) > width) {
        out += line + '\n';
        line = word;
      } else {
        line = candidate;
      }
    }
    out += line;
  }
  return out;
}

// Drops characters from the end until the rest fits together with the dots, then trims spaces so
// the dots follow a word directly. When not even one character fits, the result is just "...".
std::string Fit(const std::string& text, float fontSize, float width) {
  if (TextWidth(text, fontSize) <= width) return text;
  std::string cut = text;
  while (!cut.empty() && TextWidth(cut + "...", fontSize) > width) cut.pop_back();
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  return cut + "...";
}

int LineCount(const std::string& text) {
  // Counts breaks, so one line without a break is 1 and "a\nb" is 2; empty text takes no line at
  // all.
  return text.empty() ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace engine::adui
