#pragma once
// The ads service: start-up, banners and interstitials, showing our own house adverts.
//
// Local: adverts come from the house adverts the game hands in, every completion and event
// arrives on the main thread after the options' latency (in OnUpdate), and the options choose
// the failures. A request is refused, with the status callers branch on, for the first of:
//   there is no network                                       Failed
//   the service has not started (Initialize)                  NotReady
//   the player's consent does not allow adverts yet           ConsentRequired
//   the options ask for empty answers                         NoFill
//   the ad unit id is empty                                   Failed
// Adverts for a device listed in the request configuration ("SIMULATOR" is this one) are
// marked as test adverts.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdServiceOptions.h"
#include "engine/ads/AdTypes.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/DelayedCalls.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/core/EngineSystem.h"

namespace engine {

using InitializationCompletion = std::function<void(std::optional<InitializationStatus>)>;
using InterstitialLoadCompletion = std::function<void(InterstitialAdPtr, std::optional<AdError>)>;

class AdsService final : public EngineSystem {
 public:
  // The test device id that stands for a desktop or simulator.
  static constexpr const char* kSimulatorDeviceId = "SIMULATOR";

  explicit AdsService(const AdServiceOptions& options = {});
  ~AdsService() override;
  // The ads service of the current engine, or null.
  static AdsService* Find();

  // While an interstitial covers the screen the game's time scale is 0 (restored on close).
  void SetPauseAppWhileFullScreen(bool pause) { pauseWhileFullScreen_ = pause; }
  bool pausesAppWhileFullScreen() const { return pauseWhileFullScreen_; }
  // Always on here: the service has no thread of its own. Turning it off is noted in the log.
  void SetRaiseEventsOnMainThread(bool onMainThread);
  void SetRequestConfiguration(const RequestConfiguration& configuration) { configuration_ = configuration; }
  const RequestConfiguration& requestConfiguration() const { return configuration_; }

  // Completes with the state of each ad source, or with none when the service could not
  // start (offline); it may be asked again.
  void Initialize(InitializationCompletion onInitialized);
  bool initialized() const { return initialized_; }

  BannerViewPtr CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position);
  void LoadInterstitial(const std::string& adUnitId, const AdRequest& request, InterstitialLoadCompletion onLoaded);
  bool fullScreenAdShowing() const { return showing_ != nullptr; }

  // The adverts to show. A request's keywords pick the first advert sharing one; otherwise
  // `pick` chooses (an index, taken modulo the count), or they take turns.
  void SetHouseAds(std::vector<HouseAd> ads, std::function<size_t()> pick = {});

  void OnUpdate() override;

 private:
  friend class BannerView;
  friend class InterstitialAd;
  void LoadBanner(const BannerViewPtr& banner, const AdRequest& request);
  void ShowBanner(BannerView& banner);
  void HideBanner(BannerView& banner);
  void DestroyBanner(BannerView& banner);
  void ShowInterstitial(const InterstitialAdPtr& ad);
  void DestroyInterstitial(InterstitialAd& ad);
  void FailToShow(const InterstitialAdPtr& ad, AdStatus status, const std::string& message);
  void Closed(const std::weak_ptr<InterstitialAd>& ad);
  // Why a load for `adUnitId` cannot be served now, if it cannot.
  std::optional<AdError> Refusal(const std::string& adUnitId);
  const HouseAd& Pick(const AdRequest& request);
  bool testDevice() const;
  // Runs `event` of `target` after `delay`, unless `target` is gone by then.
  template <typename T, typename Event, typename... Args>
  void Raise(const std::shared_ptr<T>& target, Event T::*event, double delay, Args... args);
  double Now() const;

  AdServiceOptions options_;
  DelayedCalls calls_;
  bool pauseWhileFullScreen_ = false;
  RequestConfiguration configuration_;
  bool initialized_ = false;
  std::vector<HouseAd> houseAds_;
  std::function<size_t()> pick_;
  size_t turn_ = 0;
  InterstitialAdPtr showing_;
  float timeScaleBeforeAd_ = 1;
  void Pause(bool paused);
  void Open(const HouseAd& ad);
};

}  // namespace engine
