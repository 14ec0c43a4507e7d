/*
 * Passes showing and destroying on to the running ads service, which can show an advert only while
 * a shared pointer owns it.
 */
#include "engine/ads/InterstitialAd.h"

#include "engine/ads/AdsService.h"
#include "engine/core/Log.h"

namespace engine {

InterstitialAd::InterstitialAd(std::string adUnitId, HouseAd ad, bool testAd)
    : adUnitId_(std::move(adUnitId)), ad_(std::move(ad)), testAd_(testAd) {}

void InterstitialAd::Show() {
  AdsService* service = AdsService::Find();
  if (!service) {
    Log::WarningOnce("interstitial-no-service", "An interstitial was shown with no ads service running: ignored.");
    return;
  }
  // Empty when no shared_ptr owns this object, for example one on the stack.
  InterstitialAdPtr self = weak_from_this().lock();
  if (!self) {
    Log::ErrorOnce("interstitial-not-shared", "An interstitial not made by the ads service cannot be shown.");
    return;
  }
  service->ShowInterstitial(self);
}

void InterstitialAd::Destroy() {
  if (state_ == State::Destroyed) return;
  if (AdsService* service = AdsService::Find()) {
    service->DestroyInterstitial(*this);
  } else {
    // With no service to do it, the state changes here, and CanShowAd turns false.
    state_ = State::Destroyed;
  }
}

}  // namespace engine
