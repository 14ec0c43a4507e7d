#pragma once
// The game's interstitial: loaded once the ads service has started and again after each
// showing (closed or failed to show). A failed load is not retried until the next ShowAd.
#include "engine/ads/InterstitialAd.h"
#include "engine/core/Behaviour.h"
#include "game/ads/AdConfiguration.h"

class InterstitialAdController : public engine::Behaviour {
 public:
  void LoadAd();
  // Shows the held advert when it can be shown; with none held, loads one instead.
  void ShowAd();

  const engine::InterstitialAd* interstitialAd() const { return _interstitialAd.get(); }

  void OnDestroy() override;

 private:
  const std::string _adUnitId = AdConfiguration::kInterstitialAdUnitId;
  engine::InterstitialAdPtr _interstitialAd;
};
