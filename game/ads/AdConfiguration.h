#pragma once
// The game's advertising configuration, in one place: ad unit ids and test device ids.
#include "engine/ads/AdsService.h"

namespace AdConfiguration {

inline constexpr const char* kBannerAdUnitId = "faunaria/banner/top";
inline constexpr const char* kInterstitialAdUnitId = "faunaria/interstitial/mode-selection";
// Our test phone, for the ads service.
inline constexpr const char* kTestDeviceId = "3F2A9C7E51B04D86A1E0C4B7D9F26A53";
// The same phone's hashed id, for the consent service's debug settings.
inline constexpr const char* kConsentTestDeviceHashedId = "8D41E07B3C6A4F2E9B15D0A7C8E3F164";
// The simulator, then the test phone.
inline const std::vector<std::string> kTestDeviceIds{engine::AdsService::kSimulatorDeviceId, kTestDeviceId};

}  // namespace AdConfiguration
