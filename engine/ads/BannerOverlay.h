#pragma once
// A banner as the player sees it: a white strip of the service's banner size at the top (or
// bottom) centre of the screen, with the advert's picture, headline, line of text, a
// call-to-action pill and the "Ad" badge ("Test Ad" for test adverts).
#include <functional>

#include "engine/ads/AdTypes.h"
#include "engine/core/GameObject.h"

namespace engine::adui {

// Fills `canvas` (laid out over `area` units); a press anywhere on the banner calls `press`.
void BuildBanner(GameObject* canvas, const vec2& area, AdSize size, AdPosition position, const HouseAd& ad, bool testAd,
                 const std::function<void()>& press);

}  // namespace engine::adui
