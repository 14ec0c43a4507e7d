#pragma once
// Ad pacing for the screens: the first advert of a run always shows, each later one only
// after more than 10 seconds of the smart clock (MainManager feeds the timer) since the last.
#include <cstdint>

class AdvertisingManager {
 public:
  static constexpr float kSecondsBetweenAds = 10.0f;

  // Adverts shown in this run.
  static inline int32_t adsCounter = 0;
  // Seconds since the last advert was shown; advanced every frame by the smart clock.
  static inline float timeElapsedSinceLastAds = 0;

  // When the pacing allows: the banner requested (or hidden when `showBanner` is false) and
  // the interstitial shown, or loaded when none is ready.
  static void ShowAdvertising(bool showBanner);
  static void DestroyBannerAd();
};
