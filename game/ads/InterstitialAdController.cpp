/*
 * Keeps at most one interstitial in hand. LoadAd drops the held advert and requests another, whose
 * callback stores it and hooks its closing and its failure to show back to LoadAd, so a used
 * advert is replaced. The callbacks hold a handle, since the controller may be destroyed before
 * they run.
 */
#include "game/ads/InterstitialAdController.h"

#include "engine/ads/AdsService.h"
#include "engine/core/Handle.h"

void InterstitialAdController::LoadAd() {
  if (_interstitialAd) {
    _interstitialAd->Destroy();
    _interstitialAd.reset();
  }
  engine::AdsService* ads = engine::AdsService::Find();
  if (!ads) return;
  engine::Handle<InterstitialAdController> self(this);
  ads->LoadInterstitial(_adUnitId, engine::AdRequest{},
                        [self](const engine::InterstitialAdPtr& ad, const std::optional<engine::AdError>& error) {
                          InterstitialAdController* c = self.Get();
                          // A failed load is not retried here: the next ShowAd asks again.
                          if (!c || error || !ad) return;
                          // Stored only on success; after a failed load the member stays empty,
                          // which is what makes ShowAd load again.
                          c->_interstitialAd = ad;
                          ad->onAdFullScreenContentClosed = [self] {
                            if (InterstitialAdController* c = self.Get()) c->LoadAd();
                          };
                          ad->onAdFullScreenContentFailed = [self](const engine::AdError&) {
                            if (InterstitialAdController* c = self.Get()) c->LoadAd();
                          };
                        });
}

void InterstitialAdController::ShowAd() {
  if (!_interstitialAd) return LoadAd();
  // A held advert that cannot be shown now is kept, and no other is requested.
  if (_interstitialAd->CanShowAd()) _interstitialAd->Show();
}

void InterstitialAdController::OnDestroy() {
  if (_interstitialAd) _interstitialAd->Destroy();
  _interstitialAd.reset();
}
