#pragma once
// The opener of the ads and consent services: the presenter (drawn in the game when the
// engine has an interface service, else headless), the consent service and the ads service,
// all with the same options.
#include "engine/ads/AdPresenter.h"
#include "engine/ads/AdServiceOptions.h"
#include "engine/ads/AdsService.h"
#include "engine/ads/ConsentService.h"

namespace engine {

class Engine;

struct AdServices {
  AdPresenter* presenter = nullptr;
  ConsentService* consent = nullptr;
  AdsService* ads = nullptr;
};

// Add after the interface and settings services.
AdServices AddAdServices(Engine& engine, const AdServiceOptions& options = {});

}  // namespace engine
