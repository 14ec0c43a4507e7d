#pragma once
// Our own adverts, shown by the ads service: each invites the player to one of the game's
// two modes, with a picture painted here from fixed shapes.
#include <vector>

#include "engine/ads/AdTypes.h"

namespace engine {
class AdsService;
}

namespace content {

// The Faunaria invitation first, then the Quarrymark one (keywords "faunaria", "quarrymark").
std::vector<engine::HouseAd> HouseAds();

// Hands the house adverts to `ads`, each advert inviting to the mode other than the one
// last played.
void InstallHouseAds(engine::AdsService& ads);

}  // namespace content
