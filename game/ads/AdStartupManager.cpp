/*
 * Brings up adverts and lets the splash start the game once consent is settled. Start configures
 * the ads service, then uses consent already held, if any, and gathers it afresh in either case;
 * the answer comes back through OnConsentGathered. AdsStartUp and ActivateSplash can be reached by
 * several paths, so _isInitialized and gameStarted keep the work from being done twice. The
 * remaining methods pass requests on to the controllers and do nothing when one is absent.
 */
#include "game/ads/AdStartupManager.h"

#include "engine/ads/AdsService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ads/AdConfiguration.h"
#include "game/ads/BannerViewController.h"
#include "game/ads/ConsentController.h"
#include "game/ads/InterstitialAdController.h"
#include "game/flow/Splash.h"

AdStartupManager::AdStartupManager() : TestDeviceIds(AdConfiguration::kTestDeviceIds) {}

// Can return null, so callers must check: that happens when IsDestroyed() holds and there is no
// engine or it finds no object of this type.
AdStartupManager* AdStartupManager::Existing() {
  if (!IsDestroyed()) return Instance();
  engine::Engine* e = engine::Engine::Current();
  return e && e->FindObjectOfType<AdStartupManager>() ? Instance() : nullptr;
}

void AdStartupManager::AwakeInstance() {
  engine::DontDestroyOnLoad(gameObject());
  FindControllers();
}

// Components added to a running scene wake one by one: what was missing on creation is
// looked for again before the first frame.
void AdStartupManager::FindControllers() {
  if (!consentController) consentController = GetComponent<ConsentController>();
  if (!bannerViewController) bannerViewController = GetComponent<BannerViewController>();
  if (!interstitialAdController) interstitialAdController = GetComponent<InterstitialAdController>();
}

void AdStartupManager::Start() {
  FindControllers();
  if (engine::AdsService* ads = engine::AdsService::Find()) {
    ads->SetPauseAppWhileFullScreen(true);
    ads->SetRaiseEventsOnMainThread(true);
    ads->SetRequestConfiguration({TestDeviceIds});
  } else {
    engine::Log::WarningOnce("ads-no-service", "No ads service is running: this run shows no adverts.");
  }
  ConsentController* consent = consentController.Get();
  if (!consent) {
    // Nothing could ever settle consent, and the splash would wait for good.
    engine::Log::Warning("AdStartupManager has no ConsentController on its object: the game starts without asking.");
    ActivateSplash();
    return;
  }
  // Consent already held lets the game start without waiting. Gathering still runs below, and
  // gameStarted keeps a later ActivateSplash from starting the game again.
  if (consent->CanRequestAds()) {
    AdsStartUp();
    gameStarted = true;
    if (Splash* s = splash.Get()) s->StartGame();
  }
  // The answer may arrive after this object is gone, so the callback holds a handle and checks it
  // instead of capturing `this`.
  engine::Handle<AdStartupManager> self(this);
  consent->GatherConsent([self](const std::optional<std::string>& error) {
    if (AdStartupManager* m = self.Get()) m->OnConsentGathered(error);
  });
}

void AdStartupManager::OnConsentGathered(const std::optional<std::string>& error) {
  // Any message, an empty one too, settles it as far as the splash is concerned.
  if (error) ActivateSplash();
  // After an error ActivateSplash has already tried this; the guard in AdsStartUp turns the second
  // call away while the first is pending or done.
  if (ConsentController* consent = consentController.Get(); consent && consent->CanRequestAds()) AdsStartUp();
}

void AdStartupManager::ActivateSplash() {
  // Stands before the gameStarted check so that consent given after the game has started can still
  // bring up the ads.
  if (ConsentController* consent = consentController.Get(); consent && consent->CanRequestAds()) AdsStartUp();
  if (gameStarted) return;
  gameStarted = true;
  if (Splash* s = splash.Get()) {
    s->StartGame();
  } else {
    engine::Log::Info("AdStartupManager: consent is settled; this scene has no splash to start.");
  }
}

void AdStartupManager::AdsStartUp() {
  // Three states: empty means not started or failed, false means under way, true means done. Only
  // empty lets a start through, and without an ads service it stays empty, so a later call can try
  // again.
  if (_isInitialized.has_value()) return;
  engine::AdsService* ads = engine::AdsService::Find();
  if (!ads) return;
  // Set before Initialize, so that a callback run from within that call is not overwritten.
  _isInitialized = false;
  engine::Handle<AdStartupManager> self(this);
  ads->Initialize([self](const std::optional<engine::InitializationStatus>& status) {
    if (!status) {
      _isInitialized.reset();  // the next start-up tries again
      return;
    }
    // Recorded even if the manager is gone, as the flag is not reached through the handle; only
    // loading the interstitial needs a living manager.
    _isInitialized = true;
    AdStartupManager* m = self.Get();
    if (InterstitialAdController* interstitial = m ? m->interstitialAdController.Get() : nullptr) interstitial->LoadAd();
  });
}

// The banner is first requested here, whereas the interstitial is loaded as soon as the ads
// service is initialised and ShowInterstitialAd only shows it.
void AdStartupManager::ShowBannerAd() {
  if (BannerViewController* banner = bannerViewController.Get()) banner->LoadAd();
}

void AdStartupManager::HideBannerAd() {
  if (BannerViewController* banner = bannerViewController.Get()) banner->HideAd();
}

void AdStartupManager::DestroyBannerAd() {
  if (BannerViewController* banner = bannerViewController.Get()) banner->DestroyAd();
}

void AdStartupManager::ShowInterstitialAd() {
  if (InterstitialAdController* interstitial = interstitialAdController.Get()) interstitial->ShowAd();
}

void AdStartupManager::OpenPrivacyOptions() {
  if (ConsentController* consent = consentController.Get()) consent->ShowPrivacyOptionsForm({});
}
