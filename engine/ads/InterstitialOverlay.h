#pragma once
// An interstitial as the player sees it: the whole view in the advert's colour, its picture,
// headline, text and call-to-action, the "Ad" badge ("Test Ad" for test adverts) and a round
// close button in the top right corner. Wide areas put the picture beside the text, tall
// ones (a headset's eye) above it.
#include <functional>

#include "engine/ads/AdTypes.h"
#include "engine/core/GameObject.h"

namespace engine::adui {

void BuildInterstitial(GameObject* canvas, const vec2& area, const HouseAd& ad, bool testAd,
                       const std::function<void()>& onAction, const std::function<void()>& onClose);

}  // namespace engine::adui
