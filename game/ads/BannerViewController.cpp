#include "game/ads/BannerViewController.h"

#include "engine/ads/AdsService.h"
#include "engine/core/Log.h"

void BannerViewController::LoadAd() {
  engine::AdsService* ads = engine::AdsService::Find();
  if (!ads) {
    engine::Log::WarningOnce("banner-no-ads-service", "No ads service is running: no banner.");
    return;
  }
  // Its events get no reaction: a banner that fails to load stays empty until the next load.
  if (!_bannerView) _bannerView = ads->CreateBanner(_adUnitId, engine::AdSize::Banner(), engine::AdPosition::Top);
  _bannerView->LoadAd(engine::AdRequest{});
}

void BannerViewController::HideAd() {
  if (_bannerView) _bannerView->Hide();
}

void BannerViewController::DestroyAd() {
  if (!_bannerView) return;
  _bannerView->Destroy();
  _bannerView.reset();
}

// A banner outliving its controller could never be taken down.
void BannerViewController::OnDestroy() { DestroyAd(); }
