#pragma once
// The first scene as the ads start-up sees it: the splash, and the ads start-up manager with
// its three controllers on one object; the smart clock; the ads and consent services over a
// memory store, answered by the headless presenter only when a test presses for the player.
#include <memory>

#include "engine/ads/AdServices.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SettingsService.h"
#include "game/ads/AdStartupManager.h"
#include "game/ads/AdvertisingManager.h"
#include "game/ads/BannerViewController.h"
#include "game/ads/ConsentController.h"
#include "game/ads/InterstitialAdController.h"
#include "game/core/MainManager.h"
#include "game/flow/SceneFlow.h"
#include "game/flow/Splash.h"

class AdsScene {
 public:
  static constexpr double kFrame = 1.0 / 60;

  // `stored`: the consent answer an earlier run left (Unknown: none).
  explicit AdsScene(engine::AdServiceOptions options = {},
                    engine::ConsentStatus stored = engine::ConsentStatus::Unknown) {
    engine::Log::ResetOnce();
    AdStartupManager::_isInitialized.reset();
    AdvertisingManager::adsCounter = 0;
    AdvertisingManager::timeElapsedSinceLastAds = 0;
    engine.AddSystem<engine::SettingsService>(std::make_unique<engine::MemorySettingsStore>());
    if (stored != engine::ConsentStatus::Unknown) {
      engine::PlayerPrefs::SetInt(engine::ConsentService::kStatusKey, static_cast<int32_t>(stored));
    }
    options.scriptedAnswerSeconds.reset();
    options.scriptedWatchSeconds.reset();
    services = engine::AddAdServices(engine, options);
    engine.RegisterScene("First", [](engine::Scene& scene) {
      scene.CreateGameObject("MainManager")->AddComponent<MainManager>();
      auto* splash = scene.CreateGameObject("Splash")->AddComponent<Splash>();
      engine::GameObject* ads = scene.CreateGameObject("AdStartupManager");
      ads->AddComponent<AdStartupManager>()->splash = splash;
      ads->AddComponent<ConsentController>();
      ads->AddComponent<BannerViewController>();
      ads->AddComponent<InterstitialAdController>();
    });
    engine.RegisterScene("Next", [](engine::Scene& scene) { scene.CreateGameObject("Nothing"); });
    // Where the splash hands over once its logo has faded.
    engine.RegisterScene(SceneFlow::kLoadingScene, [](engine::Scene& scene) { scene.CreateGameObject("Loading"); });
  }

  // Loads the first scene: its objects wake at the end of this frame, and start in the next.
  void Open() {
    engine.LoadScene("First");
    engine.Step(kFrame);
    splash = engine.FindObjectOfType<Splash>();
    manager = engine.FindObjectOfType<AdStartupManager>();
    banner = engine.FindObjectOfType<BannerViewController>();
    interstitial = engine.FindObjectOfType<InterstitialAdController>();
  }

  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) {
      engine.Step(kFrame);
      if (splash) seenSplashStarts = splash.Get()->startCalls();
    }
  }

  // How often the splash was told to start: its own count while it lives, the last one seen
  // once it has faded and handed over to the loading screen.
  int splashStarts() const { return splash ? splash.Get()->startCalls() : seenSplashStarts; }
  bool formShowing() const { return services.presenter->formShowing(); }
  bool Press(engine::FormChoice choice) { return services.presenter->Answer(choice); }
  const engine::InterstitialAd* heldInterstitial() const { return interstitial ? interstitial->interstitialAd() : nullptr; }
  bool interstitialReady() const { return heldInterstitial() && heldInterstitial()->CanShowAd(); }
  bool bannerVisible() const { return banner && banner->bannerView() && banner->bannerView()->isVisible(); }

  engine::Engine engine;
  engine::AdServices services;
  engine::Handle<Splash> splash;
  int seenSplashStarts = 0;
  AdStartupManager* manager = nullptr;
  BannerViewController* banner = nullptr;
  InterstitialAdController* interstitial = nullptr;
};
