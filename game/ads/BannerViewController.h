#pragma once
// The game's one banner, at the top of the screen: created on the first load and kept until
// destroyed.
#include "engine/ads/BannerView.h"
#include "engine/core/Behaviour.h"
#include "game/ads/AdConfiguration.h"

class BannerViewController : public engine::Behaviour {
 public:
  void LoadAd();
  void HideAd();
  void DestroyAd();

  bool hasBanner() const { return _bannerView != nullptr; }
  const engine::BannerView* bannerView() const { return _bannerView.get(); }

  void OnDestroy() override;

 private:
  const std::string _adUnitId = AdConfiguration::kBannerAdUnitId;
  engine::BannerViewPtr _bannerView;
};
