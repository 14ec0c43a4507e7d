#pragma once
// Building blocks of the ad overlays: placed elements, painted panels, labels, buttons with a
// gaze-fill, and text wrapped to a width. Sizes are in the canvas's units (pixels on the
// screen); `AdStyle` turns density-independent pixels into them.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::adui {

struct AdStyle {
  // Canvas units per density-independent pixel: a phone's short side is about 360 of them.
  float dp = 1;
  static AdStyle For(const vec2& area) { return {std::max(1.0f, std::min(area.x, area.y) / 360.0f)}; }
  float operator()(float dps) const { return dps * dp; }

  static constexpr vec4 kScrim{0.02f, 0.04f, 0.05f, 0.66f};
  static constexpr vec4 kCard{1, 1, 1, 1};
  static constexpr vec4 kInk{0.11f, 0.14f, 0.17f, 1};
  static constexpr vec4 kMutedInk{0.36f, 0.40f, 0.45f, 1};
  static constexpr vec4 kPrimary{0.13f, 0.53f, 0.38f, 1};
  static constexpr vec4 kSecondary{0.91f, 0.93f, 0.94f, 1};
  static constexpr vec4 kBadge{0.99f, 0.78f, 0.17f, 1};
  static constexpr vec4 kWhite{1, 1, 1, 1};
};

// Where an element sits in its parent: anchors, pivot, position of the pivot, size.
struct Box {
  vec2 anchorMin{0.5f};
  vec2 anchorMax{0.5f};
  vec2 pivot{0.5f};
  vec2 position{0};
  vec2 size{0};
  static Box At(const vec2& anchor, const vec2& pivot, const vec2& position, const vec2& size) {
    return {anchor, anchor, pivot, position, size};
  }
  // Filling the parent, grown by `outset` on every side (negative: inset).
  static Box Fill(float outset = 0) { return {vec2(0), vec2(1), vec2(0.5f), vec2(0), vec2(2 * outset)}; }
};

GameObject* Element(GameObject* parent, const std::string& name, const Box& box);
Image* AddImage(GameObject* element, const TexturePtr& texture, const vec4& color = vec4(1));
Text* AddLabel(GameObject* parent, const std::string& name, const Box& box, const std::string& text, float fontSize,
               const vec4& color, TextAlignment alignment = TextAlignment::Left);

// A rounded panel of `size` units painted at that size; `shadow` adds a soft drop shadow
// around it (the texture then reaches `shadow` beyond the box on each side).
TexturePtr PanelTexture(const vec2& size, float radius, const vec4& color, float shadow = 0);
// Only the soft shadow of such a panel, painted at a quarter of the size (it is blurred
// anyway) and meant to be stretched over size + 2 × shadow.
TexturePtr ShadowTexture(const vec2& size, float radius, float shadow);
// The art with its corners rounded off.
TexturePtr RoundedArt(const TexturePtr& art, float radius);

// A pressable pill: painted fill, centred caption, and a gaze-fill child ("Gaze fill") that
// grows from the centre while the gaze rests on it.
Button* AddPillButton(GameObject* parent, const std::string& name, const Box& box, const std::string& caption,
                      float fontSize, const vec4& fill, const vec4& ink);

// The rectangle `element` covers as its canvas lays it out, in the canvas's units.
Rect LaidOutRect(const RectTransform& element);
// The button called `name` under `root`, or null.
Button* FindButton(const GameObject* root, const std::string& name);

// `text` broken into lines no wider than `width` at `fontSize` (existing line breaks kept).
std::string Wrap(const std::string& text, float fontSize, float width);
// The width of one line of `text` at `fontSize`.
float TextWidth(const std::string& text, float fontSize);
// One line, cut with "..." to fit `width`.
std::string Fit(const std::string& text, float fontSize, float width);
int LineCount(const std::string& text);
// A line's height for `fontSize`, as labels lay lines out.
inline float LineHeight(float fontSize) { return fontSize * 1.2f; }

}  // namespace engine::adui
