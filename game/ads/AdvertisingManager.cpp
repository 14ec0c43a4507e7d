/*
 * Lets the first request through at once and later ones only after more than kSecondsBetweenAds,
 * then passes them to the startup manager.
 */
#include "game/ads/AdvertisingManager.h"

#include "game/ads/AdStartupManager.h"

void AdvertisingManager::ShowAdvertising(bool showBanner) {
  if (adsCounter != 0 && !(timeElapsedSinceLastAds > kSecondsBetweenAds)) return;
  // Spent before the manager is looked up, so a request without one still restarts the wait.
  ++adsCounter;
  timeElapsedSinceLastAds = 0;
  AdStartupManager* manager = AdStartupManager::Existing();
  if (!manager) return;
  if (showBanner) {
    manager->ShowBannerAd();
  } else {
    manager->HideBannerAd();
  }
  manager->ShowInterstitialAd();
}

void AdvertisingManager::DestroyBannerAd() {
  if (AdStartupManager* manager = AdStartupManager::Existing()) manager->DestroyBannerAd();
}
