#pragma once
// The ads and consent services on show: a scene over the landscape with the ads start-up
// manager of the first scene and a small bench to ask for adverts, hide or remove the banner,
// open the privacy options and ask for consent again; and a scripted run of it that writes
// screenshots of the consent form, the interstitial, the banner, the privacy options and the
// interstitial in a headset (closed by gaze).
#include <string>

#include "engine/ads/AdServiceOptions.h"
#include "engine/core/Engine.h"

namespace app {

inline constexpr const char* kAdsDemoScene = "AdsDemo";

void RegisterAdsDemoScene(engine::Engine& engine);

// Plays the scene offscreen with `options` and writes consent-form.png, interstitial.png,
// banner.png, privacy-options.png, interstitial-vr.png and interstitial-vr-gaze.png into `directory` (those the
// options' failures let appear), and the house adverts' pictures as art-faunaria.png and
// art-quarrymark.png. False when a step did not happen as it should.
bool RunAdsDemo(const std::string& directory, const engine::AdServiceOptions& options);

}  // namespace app
