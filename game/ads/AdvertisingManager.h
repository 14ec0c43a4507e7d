#pragma once
// Ad pacing state and the banner requests of the play scenes.

class AdvertisingManager {
 public:
  // Seconds since the last advert was shown; advanced every frame by the smart clock.
  static inline float timeElapsedSinceLastAds = 0;

  // Removes the banner advert. No banner is shown until the ads service exists, so this only
  // counts the requests (device builds make them).
  static void DestroyBannerAd() { ++bannerRemovals; }
  static inline int bannerRemovals = 0;
  // Asks for a banner (or hides it) and an interstitial. Counted only, like the removals,
  // until the ads service exists.
  static void ShowAdvertising(bool /*showBanner*/) { ++advertisingRequests; }
  static inline int advertisingRequests = 0;
};
