#pragma once
// Ad pacing state. Only the pacing timer exists so far; the ad services build on it.

class AdvertisingManager {
 public:
  // Seconds since the last advert was shown; advanced every frame by the smart clock.
  static inline float timeElapsedSinceLastAds = 0;
};
