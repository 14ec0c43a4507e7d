/*
 * Adds the game's own adverts to the engine's ad services and assembles the object that runs the
 * ad start-up.
 */
#include "content/ads/AdStartup.h"

#include "content/ads/HouseAds.h"
#include "game/ads/AdStartupManager.h"
#include "game/ads/BannerViewController.h"
#include "game/ads/ConsentController.h"
#include "game/ads/InterstitialAdController.h"
#include "game/flow/Splash.h"

namespace content {

engine::AdServices AddAdServices(engine::Engine& engine, const engine::AdServiceOptions& options, bool resetConsent) {
  engine::AdServices ads = engine::AddAdServices(engine, options);
  InstallHouseAds(*ads.ads);
  // Done before returning, so the caller gets services that have already been reset.
  if (resetConsent) ads.consent->Reset();
  return ads;
}

engine::GameObject* CreateAdStartupManager(Splash* splash) {
  engine::GameObject* o = engine::GameObject::Create("AdStartupManager");
  // The splash is assigned after AddComponent returns, so code run inside that call cannot read it
  // yet.
  o->AddComponent<AdStartupManager>()->splash = splash;
  o->AddComponent<ConsentController>();
  o->AddComponent<BannerViewController>();
  o->AddComponent<InterstitialAdController>();
  return o;
}

}  // namespace content
