/*
 * Builds one banner's element tree in a single pass: the strip and its background first, then the
 * picture and the pill, whose widths decide what is left for the title and headline. Fixed lengths
 * go through the AdStyle made for the canvas area, so the parts scale together.
 */
#include "engine/ads/BannerOverlay.h"

#include <algorithm>

#include "engine/ads/AdWidgets.h"

namespace engine::adui {

void BuildBanner(GameObject* canvas, const vec2& area, AdSize size, AdPosition position, const HouseAd& ad, bool testAd,
                 const std::function<void()>& press) {
  const AdStyle u = AdStyle::For(area);
  // Only the width gives way to a narrow area; the height stays as the size asks.
  const vec2 box(std::min(u(static_cast<float>(size.width)), area.x), u(static_cast<float>(size.height)));
  const bool top = position == AdPosition::Top;
  GameObject* banner =
      Element(canvas, "Banner", Box::At(vec2(0.5f, top ? 1.0f : 0.0f), vec2(0.5f, top ? 1.0f : 0.0f), vec2(0), box));
  // Rounded only on the side away from the screen's edge: the panel runs past that edge, and
  // its shadow falls on the game below.
  const float radius = u(8), shadow = u(6);
  // With u at scale 1 and a box 50 high, the panel is 58 high and its element 70 with the shadow.
  // At the top of the screen it covers 0 to 58 above the banner's lower edge, so the rounded upper
  // corners fall outside the strip.
  const vec2 painted = box + vec2(0, radius);
  const float edge = top ? 0.0f : 1.0f;
  GameObject* background = Element(banner, "Background", Box::At(vec2(0.5f, edge), vec2(0.5f, edge),
                                                                 vec2(0, top ? -shadow : shadow), painted + 2 * shadow));
  AddImage(background, PanelTexture(painted, radius, vec4(1), shadow));

  const float margin = u(4);
  const float artHeight = box.y - 2 * margin;
  const float artWidth = artHeight * 16.0f / 9.0f;
  GameObject* art = Element(banner, "Art", Box::At(vec2(0, 0.5f), vec2(0, 0.5f), vec2(margin, 0), vec2(artWidth, artHeight)));
  // Without a picture the accent colour fills the art's place; with one, the white tint leaves its
  // colours alone.
  AddImage(art, RoundedArt(ad.art, u(5)), ad.art ? vec4(1) : ad.accent);

  // The call to action as wide as its words.
  const float ctaSize = u(11.5f), ctaHeight = u(28);
  // At scale 1, words 20 wide give 44, raised to 56; words 100 wide give 124, cut to 96, and Fit
  // then gets 88 for the caption.
  const float ctaWidth = std::clamp(TextWidth(ad.callToAction, ctaSize) + u(24), u(56), u(96));
  GameObject* cta = Element(banner, "Call to action",
                            Box::At(vec2(1, 0.5f), vec2(1, 0.5f), vec2(-u(8), 0), vec2(ctaWidth, ctaHeight)));
  AddImage(cta, PanelTexture(vec2(ctaWidth, ctaHeight), ctaHeight / 2, vec4(1)), ad.accent);
  AddLabel(cta, "Caption", Box::Fill(), Fit(ad.callToAction, ctaSize, ctaWidth - u(8)), ctaSize, AdStyle::kWhite,
           TextAlignment::Center);

  const float textLeft = margin + artWidth + u(8);
  // The 16 is the pill's inset of 8 from the right edge plus a gap of 8 before it.
  const float textWidth = box.x - textLeft - ctaWidth - u(16);
  AddLabel(banner, "Title", Box::At(vec2(0, 0.5f), vec2(0, 0), vec2(textLeft, u(1)), vec2(textWidth, u(18))),
           Fit(ad.title, u(13.5f), textWidth), u(13.5f), AdStyle::kInk);
  AddLabel(banner, "Headline", Box::At(vec2(0, 0.5f), vec2(0, 1), vec2(textLeft, -u(1)), vec2(textWidth, u(15))),
           Fit(ad.headline, u(10.5f), textWidth), u(10.5f), AdStyle::kMutedInk);

  const std::string badgeText = testAd ? "Test Ad" : "Ad";
  const vec2 badge(testAd ? u(38) : u(18), u(12));
  GameObject* badgeBox = Element(banner, "Badge", Box::At(vec2(0, 1), vec2(0, 1), vec2(margin, -margin), badge));
  AddImage(badgeBox, PanelTexture(badge, u(3), vec4(1)), AdStyle::kBadge);
  AddLabel(badgeBox, "Caption", Box::Fill(), badgeText, u(8.5f), AdStyle::kInk, TextAlignment::Center);

  // The button sits on the strip's root element, so the pill needs no handler of its own.
  Button* button = banner->AddComponent<Button>();
  button->onClick = press;
}

}  // namespace engine::adui
