/*
 * Plays the part of an advert network with the game's own adverts. A load is checked by Refusal,
 * gets its advert from Pick and completes after a set delay; the AdPresenter then shows it and its
 * presses come back here. Completions and events go through the calls_ queue, which OnUpdate runs,
 * so game handlers are not called from inside the request that caused them. Initialize has to
 * complete before a load can succeed. Events and press callbacks hold their advert weakly, so one
 * the game has dropped gets none.
 */
#include "engine/ads/AdsService.h"

#include <algorithm>

#include "engine/ads/AdPresenter.h"
#include "engine/ads/ConsentService.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

AdsService::AdsService(const AdServiceOptions& options) : options_(options) {}

AdsService::~AdsService() {
  // A game left paused under an advert would stay paused after the service (the sounds end
  // with their own service).
  if (showing_ && pauseWhileFullScreen_) Time::SetTimeScale(timeScaleBeforeAd_);
}

AdsService* AdsService::Find() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<AdsService>() : nullptr;
}

// Real time, because Pause sets the time scale to 0: on a clock that stops with it, delays posted
// under an advert would not run out.
double AdsService::Now() const { return Time::realtimeSinceStartup(); }

void AdsService::OnUpdate() { calls_.Run(Now()); }

// Queues one event of a banner or interstitial. The handler is looked up when the call runs, not
// when it is posted, so one set in between is still called. The arguments are stored by value, as
// the caller's are gone by then.
template <typename T, typename Event, typename... Args>
void AdsService::Raise(const std::shared_ptr<T>& target, Event T::*event, double delay, Args... args) {
  std::weak_ptr<T> weak = target;
  calls_.Post(Now(), delay, [weak, event, args...] {
    const std::shared_ptr<T> alive = weak.lock();
    if (!alive) return;
    // A copy: the handler may replace or drop its own advert.
    const Event handler = (*alive).*event;
    if (handler) handler(args...);
  });
}

void AdsService::SetRaiseEventsOnMainThread(bool onMainThread) {
  if (!onMainThread) {
    Log::WarningOnce("ads-main-thread", "The local ads service has no thread of its own; its events still arrive on the main thread.");
  }
}

void AdsService::Initialize(InitializationCompletion onInitialized) {
  const bool offline = options_.offline;
  calls_.Post(Now(), options_.latency.initialize, [this, offline, onInitialized = std::move(onInitialized)] {
    std::optional<InitializationStatus> status;
    // Start-up without a network still calls the completion, with an empty status, so the caller
    // is not left waiting.
    if (offline) {
      Log::Info("Ads service: no network, so it did not start; it can be asked again.");
    } else {
      // Set once the delay has run, not at the call: a load asked for right after Initialize is
      // refused as NotReady.
      initialized_ = true;
      // Whole milliseconds: the default 0.6 seconds is reported as 600.
      const int latency = static_cast<int>(options_.latency.initialize * 1000);
      status = InitializationStatus{{"HouseAds", {AdapterState::Ready, "Our own adverts, drawn in the game", latency}}};
    }
    if (onInitialized) onInitialized(status);
  });
}

void AdsService::SetHouseAds(std::vector<HouseAd> ads, std::function<size_t()> pick) {
  houseAds_ = std::move(ads);
  pick_ = std::move(pick);
}

// Keywords are tried in the order of the request, and the first advert that carries one wins. A
// request whose keywords match nothing falls through to the rotation instead of failing. The
// reference points into houseAds_, so it holds only until SetHouseAds replaces the list.
const HouseAd& AdsService::Pick(const AdRequest& request) {
  // Stands in while there are no house adverts, so Pick always has something to return. It has no
  // art and is built once, on the first call.
  static const HouseAd plain{Application::productName(), "Thank you for playing", "More to come soon.", "Play on", nullptr};
  if (houseAds_.empty()) return plain;
  for (const std::string& keyword : request.keywords) {
    for (const HouseAd& ad : houseAds_) {
      if (std::find(ad.keywords.begin(), ad.keywords.end(), keyword) != ad.keywords.end()) return ad;
    }
  }
  const size_t index = pick_ ? pick_() : turn_++;
  // The remainder wraps the counter, so three adverts follow each other as 0, 1, 2, 0, 1. It also
  // brings a too large index from `pick_` back into range.
  return houseAds_[index % houseAds_.size()];
}

bool AdsService::testDevice() const {
  const auto& ids = configuration_.testDeviceIds;
  return std::find(ids.begin(), ids.end(), kSimulatorDeviceId) != ids.end();
}

// Gives the first reason that stops a load, or nothing when it may go ahead. The order decides
// what is reported: a service that is offline and also not started names the network. Both load
// methods ask when the load is requested, not when it completes.
std::optional<AdError> AdsService::Refusal(const std::string& adUnitId) {
  if (options_.offline) return AdError{AdStatus::Failed, "No network connection."};
  if (!initialized_) return AdError{AdStatus::NotReady, "The ads service has not started yet."};
  // An engine without a consent service skips this check.
  if (ConsentService* consent = ConsentService::Find(); consent && !AdsAllowed(consent->consentStatus())) {
    return AdError{AdStatus::ConsentRequired, "The player's consent does not allow adverts yet."};
  }
  if (options_.failAdLoad) return AdError{AdStatus::NoFill, "No advert to show right now (a simulated empty answer)."};
  if (adUnitId.empty()) return AdError{AdStatus::Failed, "The ad unit id is empty."};
  if (!AdPresenter::Find()) return AdError{AdStatus::Failed, "Nothing can show adverts in this engine."};
  return std::nullopt;
}

// ---- banners ----

BannerViewPtr AdsService::CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) {
  AdPresenter* presenter = AdPresenter::Find();
  // With no presenter the view gets id 0, which the presenter never gives out. The view is still
  // made, and its loads are then refused with an error.
  const int id = presenter ? presenter->CreateBanner(size, position) : 0;
  return std::make_shared<BannerView>(adUnitId, size, position, id);
}

void AdsService::LoadBanner(const BannerViewPtr& banner, const AdRequest& request) {
  if (std::optional<AdError> refusal = Refusal(banner->adUnitId())) {
    Log::Info(std::string("Banner advert not loaded (") + ToString(refusal->status) + "): " + refusal->message);
    // A refusal takes as long as a successful load would, and reaches the game as an event.
    Raise(banner, &BannerView::onBannerAdLoadFailed, options_.latency.bannerLoad, *refusal);
    return;
  }
  const HouseAd& ad = Pick(request);
  std::weak_ptr<BannerView> weak = banner;
  // The advert is captured by value, since the list behind Pick's reference may be replaced before
  // the delay is over.
  calls_.Post(Now(), options_.latency.bannerLoad, [this, weak, ad] {
    BannerViewPtr b = weak.lock();
    // The game may still hold a view that it has destroyed, so a live pointer alone is not enough.
    if (!b || b->destroyed_) return;
    b->hasAd_ = true;
    b->ad_ = ad;
    b->testAd_ = testDevice();
    // Shown before the events are queued, so the banner is already up when onBannerAdLoaded
    // arrives.
    ShowBanner(*b);
    Raise(b, &BannerView::onBannerAdLoaded, 0);
    Raise(b, &BannerView::onAdImpressionRecorded, 0);
    Raise(b, &BannerView::onAdPaid, 0, AdValue{});
  });
}

void AdsService::ShowBanner(BannerView& banner) {
  AdPresenter* presenter = AdPresenter::Find();
  if (!presenter || banner.destroyed_ || !banner.hasAd_) return;
  // Held weakly, so the callback kept by the presenter does not keep the banner alive.
  std::weak_ptr<BannerView> weak = banner.weak_from_this();
  presenter->ShowBanner(banner.presenterId_, banner.ad_, banner.testAd_, [this, weak] {
    BannerViewPtr b = weak.lock();
    if (!b) return;
    Raise(b, &BannerView::onAdClicked, 0);
    Open(b->ad_);
  });
}

void AdsService::HideBanner(BannerView& banner) {
  if (AdPresenter* presenter = AdPresenter::Find()) presenter->HideBanner(banner.presenterId_);
}

void AdsService::DestroyBanner(BannerView& banner) {
  if (AdPresenter* presenter = AdPresenter::Find()) presenter->DestroyBanner(banner.presenterId_);
}

// ---- interstitials ----

void AdsService::LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  InterstitialLoadCompletion onLoaded) {
  // The completion is the only way to hand over the advert, so without one nothing is loaded.
  if (!onLoaded) return;
  std::optional<AdError> refusal = Refusal(adUnitId);
  if (refusal) Log::Info(std::string("Interstitial advert not loaded (") + ToString(refusal->status) + "): " + refusal->message);
  // The advert and its test mark are chosen now and delivered after the delay. The completion gets
  // either an advert or an error, never both.
  InterstitialAdPtr ad = refusal ? nullptr : std::make_shared<InterstitialAd>(adUnitId, Pick(request), testDevice());
  calls_.Post(Now(), options_.latency.interstitialLoad,
              [ad, refusal, onLoaded = std::move(onLoaded)] { onLoaded(ad, refusal); });
}

void AdsService::FailToShow(const InterstitialAdPtr& ad, AdStatus status, const std::string& message) {
  Log::Info(std::string("Interstitial advert not shown (") + ToString(status) + "): " + message);
  Raise(ad, &InterstitialAd::onAdFullScreenContentFailed, options_.latency.fullScreenEvent, AdError{status, message});
}

void AdsService::ShowInterstitial(const InterstitialAdPtr& ad) {
  // A loaded advert can be shown once: it goes from Ready to Showing and, when closed, to Used.
  // Any other attempt ends in the failed event.
  switch (ad->state_) {
    case InterstitialAd::State::Ready: break;
    case InterstitialAd::State::Showing: return FailToShow(ad, AdStatus::NotReady, "It is showing already.");
    case InterstitialAd::State::Used: return FailToShow(ad, AdStatus::NotReady, "It was shown already; load another.");
    case InterstitialAd::State::Destroyed: return FailToShow(ad, AdStatus::NotReady, "It was destroyed.");
  }
  AdPresenter* presenter = AdPresenter::Find();
  if (!presenter) return FailToShow(ad, AdStatus::Failed, "Nothing can show adverts in this engine.");
  std::weak_ptr<InterstitialAd> weak = ad;
  FullScreenCallbacks callbacks{[this, weak] {
                                  InterstitialAdPtr a = weak.lock();
                                  if (!a) return;
                                  Raise(a, &InterstitialAd::onAdClicked, 0);
                                  Open(a->ad_);
                                },
                                [this, weak] { Closed(weak); }};
  // When the presenter refuses, the state is still Ready and the game has not been paused, so the
  // same advert can be tried again later.
  if (!presenter->ShowInterstitial(ad->ad_, ad->testAd_, std::move(callbacks))) {
    return FailToShow(ad, AdStatus::NotReady, "Another full-screen advert covers the screen.");
  }
  ad->state_ = InterstitialAd::State::Showing;
  showing_ = ad;
  if (pauseWhileFullScreen_) Pause(true);
  Raise(ad, &InterstitialAd::onAdFullScreenContentOpened, 0);
  Raise(ad, &InterstitialAd::onAdImpressionRecorded, 0);
  Raise(ad, &InterstitialAd::onAdPaid, 0, AdValue{});
}

void AdsService::Open(const HouseAd& ad) {
  if (!ad.open) return;
  Log::Info("Advert \"" + ad.title + "\" opened.");
  // Delayed because ClickInterstitial runs the click before it closes the advert. By the time
  // `open` runs, the close has lifted the pause.
  calls_.Post(Now(), options_.latency.fullScreenEvent, ad.open);
}

// The game stands still under the advert: its clock and its sounds.
void AdsService::Pause(bool paused) {
  if (paused) {
    // Remembers the game's own scale, so a game at 0.5 goes to 0 and back to 0.5. Pausing twice in
    // a row would store the 0; the presenter's limit of one interstitial at a time prevents that.
    timeScaleBeforeAd_ = Time::timeScale();
    Time::SetTimeScale(0);
  } else {
    Time::SetTimeScale(timeScaleBeforeAd_);
  }
  if (AudioSystem* audio = AudioSystem::Current()) audio->SetPaused(paused);
}

void AdsService::Closed(const std::weak_ptr<InterstitialAd>& weak) {
  // Comes before the checks below, so the game also resumes when the advert is gone or was
  // destroyed while showing.
  if (showing_ && pauseWhileFullScreen_) Pause(false);
  showing_.reset();
  InterstitialAdPtr ad = weak.lock();
  // Destroyed by the game while it showed: nobody listens any more.
  if (!ad || ad->state_ == InterstitialAd::State::Destroyed) return;
  // Used, not Ready: a second showing needs a new load.
  if (ad->state_ == InterstitialAd::State::Showing) ad->state_ = InterstitialAd::State::Used;
  Raise(ad, &InterstitialAd::onAdFullScreenContentClosed, options_.latency.fullScreenEvent);
}

void AdsService::DestroyInterstitial(InterstitialAd& ad) {
  const bool wasShowing = ad.state_ == InterstitialAd::State::Showing;
  // Set before the presenter closes the advert, because that close runs Closed, which then lifts
  // the pause but raises no closed event.
  ad.state_ = InterstitialAd::State::Destroyed;
  // The presenter closes whatever interstitial it shows, so going on for an advert that is not up
  // could take down another one.
  if (!wasShowing) return;
  if (AdPresenter* presenter = AdPresenter::Find()) presenter->CloseInterstitial();
}

}  // namespace engine
