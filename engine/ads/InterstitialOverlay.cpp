/*
 * Builds one interstitial on a fresh canvas, roughly from back to front: the oversized backdrop,
 * the picture, the text column with its action button, then the badge and the close button. Sizes
 * are worked out first, because text must be wrapped to the column before its height is known, and
 * that height decides where the picture and the text go. Offsets grow upwards, so the text block
 * is laid out by lowering its top edge step by step. The two callbacks end up on the action and
 * close buttons.
 */
#include "engine/ads/InterstitialOverlay.h"

#include <algorithm>

#include "engine/ads/AdWidgets.h"
#include "engine/ads/PixelPainter.h"

namespace engine::adui {
namespace {

// Dark in the advert's colour, lit from behind the picture; stretched over the whole view.
TexturePtr Backdrop(const vec4& accent, const vec2& glow) {
  const vec4 black(0.02f, 0.03f, 0.04f, 1);
  return PaintTexture(192, 108, [&](PixelPainter& p) {
    p.VerticalGradient(glm::mix(accent, black, 0.9f), glm::mix(accent, black, 0.7f));
    // With a softness of 60 the glow is full within 10 pixels of its centre, half at the radius of
    // 40 and gone at 70.
    p.Circle(glow * vec2(192, 108), 40, vec4(vec3(accent), 0.32f), 60);
  });
}

// A dark disc with a light rim and a cross.
TexturePtr CloseGlyph(float size) {
  const int px = std::max(8, static_cast<int>(size));
  return PaintTexture(px, px, [&](PixelPainter& p) {
    const vec2 c(static_cast<float>(px) / 2);
    const float r = static_cast<float>(px) / 2 - 1;
    p.Circle(c, r, vec4(0, 0, 0, 0.55f));
    // At size 40 the disc has radius 19 and the rim spans 16.8 to 18.8, so it stays inside the
    // disc.
    p.Ring(c, r - size * 0.03f, size * 0.05f, vec4(1, 1, 1, 0.65f));
    const float arm = size * 0.17f;
    p.Line(c - vec2(arm), c + vec2(arm), size * 0.075f, vec4(1));
    p.Line(c + vec2(-arm, arm), c + vec2(arm, -arm), size * 0.075f, vec4(1));
  });
}

}  // namespace

void BuildInterstitial(GameObject* canvas, const vec2& area, const HouseAd& ad, bool testAd,
                       const std::function<void()>& onAction, const std::function<void()>& onClose) {
  const AdStyle u = AdStyle::For(area);
  const bool wide = area.x >= area.y * 1.2f;
  // The backdrop reaches well past the area: a headset's view may turn beyond it.
  const float outset = 3 * std::max(area.x, area.y);
  const vec2 span = area + vec2(2 * outset);
  // The glow's place as a share of the enlarged backdrop. For an area of 1920 x 1080 the outset is
  // 5760 and the span 13440 x 12600, so x is (5760 + 576) / 13440, about 0.47, and y is 0.5.
  const vec2 glow = (vec2(outset) + (wide ? vec2(area.x * 0.3f, area.y * 0.5f) : vec2(area.x * 0.5f, area.y * 0.62f))) / span;
  GameObject* backdrop = Element(canvas, "Backdrop", Box::Fill(outset));
  // The advert covers the game: presses stop here, and keys cannot pick what lies beneath.
  AddImage(backdrop, Backdrop(ad.accent, glow))->blocksPointer = true;
  // It gets no onClick, so OverlayGaze does not take it as a target.
  backdrop->AddComponent<Button>();

  const float margin = u(20);
  vec2 artSize, artPos, textPos;
  float column = 0;
  if (wide) {
    // The tighter of two limits wins, 62% of the height or half the width at 16:9. For 1920 x 1080
    // that is min(669.6, 540), a picture of 960 x 540.
    artSize.y = std::min(area.y * 0.62f, area.x * 0.5f * 9.0f / 16.0f);
    artSize.x = artSize.y * 16.0f / 9.0f;
    artPos = vec2(area.x * 0.06f, 0);
    column = area.x - artPos.x - artSize.x - u(28) - area.x * 0.06f;
    textPos = vec2(artPos.x + artSize.x + u(28), 0);
  } else {
    column = area.x - 2 * margin;
  }

  const float headlineSize = u(wide ? 26 : 22), bodySize = u(14.5f), ctaSize = u(16);
  const std::string headline = Wrap(ad.headline, headlineSize, column);
  const std::string body = Wrap(ad.body, bodySize, column);
  const float headlineHeight = LineHeight(headlineSize) * static_cast<float>(LineCount(headline));
  const float bodyHeight = LineHeight(bodySize) * static_cast<float>(LineCount(body));
  const vec2 cta(std::min(u(210), column), u(46));
  const float titleSize = u(13);
  const float titleHeight = LineHeight(titleSize) + u(4);
  // This sum must match the offsets used below, gap for gap; otherwise the block is no longer
  // centred and, in the stacked layout, the picture gets the wrong room.
  const float textHeight = titleHeight + headlineHeight + u(10) + bodyHeight + u(22) + cta.y;

  // The picture and the text block, centred as one: beside each other, or stacked.
  GameObject* art;
  float textTop;
  if (wide) {
    art = Element(canvas, "Art", Box::At(vec2(0, 0.5f), vec2(0, 0.5f), artPos, artSize));
    textTop = textHeight / 2;
  } else {
    // Below the badge and the close button; the picture gives way when the text needs room.
    const float top = u(68), bottom = u(16);
    // Full column width at 16:9 if that fits, else what the text leaves free, but at least u(60).
    // The width then follows from the height to keep the shape.
    artSize.y = std::max(u(60), std::min(column * 9.0f / 16.0f, area.y - top - bottom - u(22) - textHeight));
    artSize.x = artSize.y * 16.0f / 9.0f;
    const float stack = artSize.y + u(22) + textHeight;
    // The middle of the space between the two reserves, measured from the area's centre: with 68
    // units above and 16 below it lies 26 units lower.
    const float middle = (bottom - top) / 2;
    art = Element(canvas, "Art", Box::At(vec2(0.5f), vec2(0.5f, 1), vec2(0, middle + stack / 2), artSize));
    textPos = vec2(margin, 0);
    textTop = middle + stack / 2 - artSize.y - u(22);
  }
  AddImage(art, RoundedArt(ad.art, u(14)), ad.art ? vec4(1) : ad.accent);

  // Each text element hangs by its top left corner from the middle of the canvas's left edge, so
  // textTop can be used directly as an offset.
  const vec2 anchor(0, 0.5f), pivot(0, 1);
  const vec4 tint(glm::mix(vec3(ad.accent), vec3(1), 0.45f), 1);
  AddLabel(canvas, "Title", Box::At(anchor, pivot, vec2(textPos.x, textTop), vec2(column, LineHeight(titleSize))),
           Fit(ad.title, titleSize, column), titleSize, tint);
  textTop -= titleHeight;
  AddLabel(canvas, "Headline", Box::At(anchor, pivot, vec2(textPos.x, textTop), vec2(column, headlineHeight)), headline,
           headlineSize, AdStyle::kWhite);
  const float bodyTop = textTop - headlineHeight - u(10);
  AddLabel(canvas, "Body", Box::At(anchor, pivot, vec2(textPos.x, bodyTop), vec2(column, bodyHeight)), body, bodySize,
           vec4(1, 1, 1, 0.82f));
  Button* action = AddPillButton(canvas, "Call to action",
                                 Box::At(anchor, pivot, vec2(textPos.x, bodyTop - bodyHeight - u(22)), cta),
                                 Fit(ad.callToAction, ctaSize, cta.x - u(16)), ctaSize, ad.accent, AdStyle::kWhite);
  action->onClick = onAction;

  const vec2 badge(testAd ? u(50) : u(24), u(16));
  GameObject* badgeBox = Element(canvas, "Badge", Box::At(vec2(0, 1), vec2(0, 1), vec2(u(16), -u(16)), badge));
  AddImage(badgeBox, PanelTexture(badge, u(4), vec4(1)), AdStyle::kBadge);
  AddLabel(badgeBox, "Caption", Box::Fill(), testAd ? "Test Ad" : "Ad", u(11), AdStyle::kInk, TextAlignment::Center);

  const float closeSize = u(40);
  GameObject* close =
      Element(canvas, "Close", Box::At(vec2(1, 1), vec2(1, 1), vec2(-u(14), -u(14)), vec2(closeSize)));
  AddImage(close, CloseGlyph(closeSize));
  // OverlayGaze finds this child by its name and grows it from zero size as the gaze rests;
  // renaming it stops the fill from showing.
  GameObject* gaze = Element(close, "Gaze fill", Box::At(vec2(0.5f), vec2(0.5f), vec2(0), vec2(0)));
  AddImage(gaze, PaintTexture(64, 64, [](PixelPainter& p) { p.Circle(vec2(32), 31, vec4(1)); }), vec4(1, 1, 1, 0.3f));
  close->AddComponent<Button>()->onClick = onClose;
}

}  // namespace engine::adui
