// The ads service over both presenters: start-up, why requests are refused, banners, and
// interstitials with their events and the pause while they cover the screen.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "tests/engine/ads/AdsWorld.h"

namespace engine {
namespace {

using testing::AdsWorld;
using testing::PresenterKind;

// Every event of an interstitial, counted.
struct Events {
  int closed = 0, failed = 0, paid = 0, impressions = 0, clicks = 0, opened = 0;
  // Empty until a failure arrives, then the latest one, so a test must check it before reading the
  // status.
  std::optional<AdError> lastFailure;
  // The handlers keep a pointer to this object, so it must stay where it is, and alive, for as
  // long as the advert can still raise events. Assigning them replaces whatever handlers the
  // advert had.
  void Watch(InterstitialAd& ad) {
    ad.onAdFullScreenContentClosed = [this] { ++closed; };
    ad.onAdFullScreenContentFailed = [this](const AdError& e) {
      ++failed;
      lastFailure = e;
    };
    ad.onAdPaid = [this](const AdValue&) { ++paid; };
    ad.onAdImpressionRecorded = [this] { ++impressions; };
    ad.onAdClicked = [this] { ++clicks; };
    ad.onAdFullScreenContentOpened = [this] { ++opened; };
  }
};

// Each test runs once per presenter kind, so what it expects has to hold whichever presenter draws
// the adverts.
class AdsServiceTest : public ::testing::TestWithParam<PresenterKind> {
 protected:
  std::unique_ptr<AdsWorld> MakeWorld(AdServiceOptions options = {}) {
    return std::make_unique<AdsWorld>(GetParam(), options);
  }
  // Started, with consent where none is required.
  static void Ready(AdsWorld& w) {
    // The consent status goes straight into the preferences before the start, so no consent form
    // has to be answered.
    PlayerPrefs::SetInt(ConsentService::kStatusKey, static_cast<int32_t>(ConsentStatus::NotRequired));
    w.services.ads->Initialize({});
    w.Run(1);
    // A failed assertion here returns from this helper but does not stop the test that called it.
    ASSERT_TRUE(w.services.ads->initialized());
  }
  // Gives null when the load is refused. The callback writes to a local variable, so the simulated
  // second has to outlast the load.
  static InterstitialAdPtr Loaded(AdsWorld& w) {
    InterstitialAdPtr held;
    w.services.ads->LoadInterstitial("unit", {}, [&](InterstitialAdPtr ad, std::optional<AdError>) { held = ad; });
    w.Run(1);
    return held;
  }
  LogCapture log;
};

TEST_P(AdsServiceTest, StartsWithItsSourcesOrWithoutAStatusOffline) {
  for (const bool offline : {false, true}) {
    auto w = MakeWorld({.offline = offline});
    // A separate flag, because an empty status is itself a valid answer: it alone could not tell
    // "offline" from "not called yet".
    bool arrived = false;
    std::optional<InitializationStatus> status;
    w->services.ads->Initialize([&](std::optional<InitializationStatus> s) {
      arrived = true;
      status = std::move(s);
    });
    // Two runs bracket the latency: 0.05 s before it nothing may have arrived, and 0.05 s after it
    // the callback must have come.
    w->Run(AdLatency{}.initialize - 0.05);
    EXPECT_FALSE(arrived);
    w->Run(0.1);
    ASSERT_TRUE(arrived);
    // Offline the callback still comes, but with no status, and the service stays uninitialised.
    EXPECT_EQ(status.has_value(), !offline);
    EXPECT_EQ(w->services.ads->initialized(), !offline);
    if (status) {
      ASSERT_EQ(status->count("HouseAds"), 1u);
      EXPECT_EQ(status->at("HouseAds").state, AdapterState::Ready);
    }
  }
}

TEST_P(AdsServiceTest, RefusedRequestsSayWhy) {
  struct Case {
    const char* name;
    AdServiceOptions options;
    std::function<void(AdsWorld&)> prepare;
    std::string adUnitId;
    AdStatus status;
  };
  const auto started = [](AdsWorld& w) { Ready(w); };
  // The service is started first, so this case differs from "not started" by its consent alone.
  // Only then is the stored status overwritten.
  const auto consentRequired = [](AdsWorld& w) {
    Ready(w);
    PlayerPrefs::SetInt(ConsentService::kStatusKey, static_cast<int32_t>(ConsentStatus::Required));
    w.services.consent->Update({}, {});  // reads the store again and finds the EEA
    w.Run(1);
  };
  const Case cases[] = {
      {"offline", {.offline = true}, [](AdsWorld&) {}, "unit", AdStatus::Failed},
      {"not started", {}, [](AdsWorld&) {}, "unit", AdStatus::NotReady},
      {"consent required", {}, consentRequired, "unit", AdStatus::ConsentRequired},
      {"no fill", {.failAdLoad = true}, started, "unit", AdStatus::NoFill},
      {"no ad unit", {}, started, "", AdStatus::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = MakeWorld(c.options);
    c.prepare(*w);
    std::optional<AdError> bannerError, interstitialError;
    BannerViewPtr banner = w->services.ads->CreateBanner(c.adUnitId, AdSize::Banner(), AdPosition::Top);
    banner->onBannerAdLoadFailed = [&](const AdError& e) { bannerError = e; };
    banner->LoadAd({});
    // Starts as a real object, not null, so the check below proves that the callback handed over a
    // null advert and did not merely leave the variable alone.
    InterstitialAdPtr ad = std::make_shared<InterstitialAd>("", HouseAd{}, false);
    w->services.ads->LoadInterstitial(c.adUnitId, {}, [&](InterstitialAdPtr loaded, std::optional<AdError> e) {
      ad = loaded;
      interstitialError = e;
    });
    w->Run(1);
    // Both errors must have arrived before they are dereferenced below; a request that was
    // silently dropped stops the test here.
    ASSERT_TRUE(bannerError && interstitialError);
    EXPECT_EQ(bannerError->status, c.status);
    EXPECT_EQ(interstitialError->status, c.status);
    EXPECT_FALSE(ad);
    EXPECT_FALSE(banner->isVisible());
  }
}

TEST_P(AdsServiceTest, ALoadedBannerShowsHidesAndReturns) {
  auto w = MakeWorld();
  Ready(*w);
  int loaded = 0, impressions = 0;
  BannerViewPtr banner = w->services.ads->CreateBanner("unit", AdSize::Banner(), AdPosition::Top);
  banner->onBannerAdLoaded = [&] { ++loaded; };
  banner->onAdImpressionRecorded = [&] { ++impressions; };
  banner->Show();  // nothing loaded yet: nothing to show
  EXPECT_FALSE(banner->isVisible());
  banner->LoadAd({});
  // Stops 0.05 s short of the load latency; the next run ends 0.05 s past it, so the banner has to
  // appear between the two.
  w->Run(AdLatency{}.bannerLoad - 0.05);
  EXPECT_FALSE(banner->isVisible());
  w->Run(0.1);
  EXPECT_TRUE(banner->isVisible());
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(impressions, 1);
  banner->Hide();
  EXPECT_FALSE(banner->isVisible());
  EXPECT_EQ(w->services.presenter->visibleBannerCount(), 0);
  // No Show() is needed after the Hide() above: the finished load makes the banner visible again.
  banner->LoadAd({});  // a new advert shows itself
  w->Run(1);
  EXPECT_TRUE(banner->isVisible());
  EXPECT_EQ(loaded, 2);
  banner->Destroy();
  EXPECT_FALSE(banner->isVisible());
  // Loading after Destroy() does nothing: the count stays at 2 and no banner comes back.
  banner->LoadAd({});
  w->Run(1);
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(w->services.presenter->visibleBannerCount(), 0);
}

TEST_P(AdsServiceTest, ABannerDestroyedWhileLoadingNeverShows) {
  auto w = MakeWorld();
  Ready(*w);
  int loaded = 0;
  BannerViewPtr banner = w->services.ads->CreateBanner("unit", AdSize::Banner(), AdPosition::Top);
  banner->onBannerAdLoaded = [&] { ++loaded; };
  banner->LoadAd({});
  // Destroyed before any time has passed, so the load is still pending. Its completion must
  // neither call the handler nor put a banner on the screen.
  banner->Destroy();
  w->Run(1);
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(w->services.presenter->visibleBannerCount(), 0);
}

TEST_P(AdsServiceTest, AnInterstitialShowsOncePausingTheGame) {
  auto w = MakeWorld();
  Ready(*w);
  w->services.ads->SetPauseAppWhileFullScreen(true);
  InterstitialAdPtr ad = Loaded(*w);
  ASSERT_TRUE(ad);
  EXPECT_TRUE(ad->CanShowAd());
  Events events;
  events.Watch(*ad);
  // Music that plays, and a sound the game paused itself.
  const AudioClipPtr tone = AudioClip::FromFloat("tone", 1000, 1, std::vector<float>(1000, 0.1f));
  auto source = [&](const char* name) {
    return GameObject::Create(name)->AddComponent<AudioSource>([&](AudioSource& a) {
      a.clip = tone;
      // The clip is 1000 samples at 1000 Hz, one second long. Looping keeps it from running out,
      // so the playing checks depend on the pause alone.
      a.loop = true;
    });
  };
  AudioSource* music = source("Music");
  AudioSource* paused = source("Paused");
  w->Run(0.1);
  music->Play();
  paused->Play();
  // Paused before the advert opens, so closing must resume the music but leave this source as it
  // was.
  paused->Pause();
  // Half speed, not 1, so that the check after closing tells a restored time scale from one simply
  // reset to normal.
  Time::SetTimeScale(0.5f);
  ad->Show();
  EXPECT_TRUE(w->services.ads->fullScreenAdShowing());
  EXPECT_TRUE(w->services.presenter->interstitialShowing());
  // The pause takes effect within Show() itself, before another frame runs; the events are checked
  // after a further step.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(music->isPaused());
  EXPECT_FALSE(ad->CanShowAd());
  // The time scale is 0 here, yet the events must still arrive, so their delivery cannot wait on
  // scaled game time.
  w->Run(0.1);
  EXPECT_EQ(events.opened, 1);
  EXPECT_EQ(events.impressions, 1);
  EXPECT_EQ(events.paid, 1);
  w->Run(10);  // covered until closed, however long
  EXPECT_TRUE(w->services.ads->fullScreenAdShowing());
  EXPECT_EQ(events.closed, 0);

  ASSERT_TRUE(w->CloseInterstitial());
  EXPECT_FALSE(w->services.ads->fullScreenAdShowing());
  // Time and sound come back as part of closing, with no step in between.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  EXPECT_FALSE(music->isPaused());
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(paused->isPaused()) << "the game's own pause is the game's to end";
  w->Run(0.2);
  EXPECT_EQ(events.closed, 1);
  EXPECT_EQ(events.clicks, 0);

  // An interstitial is used up by one showing: a second Show() reports NotReady through the
  // failure event and leaves the screen free.
  ad->Show();  // shown already
  w->Run(0.2);
  EXPECT_EQ(events.failed, 1);
  ASSERT_TRUE(events.lastFailure);
  EXPECT_EQ(events.lastFailure->status, AdStatus::NotReady);
  EXPECT_FALSE(w->services.presenter->interstitialShowing());
}

TEST_P(AdsServiceTest, TakingTheOfferCountsAClickAndCloses) {
  auto w = MakeWorld();
  Ready(*w);
  InterstitialAdPtr ad = Loaded(*w);
  ASSERT_TRUE(ad);
  Events events;
  events.Watch(*ad);
  ad->Show();
  // Taking the offer also ends the advert, so one action yields one click and one close.
  ASSERT_TRUE(w->TakeInterstitialOffer());
  w->Run(0.2);
  EXPECT_EQ(events.clicks, 1);
  EXPECT_EQ(events.closed, 1);
  EXPECT_FALSE(w->services.ads->fullScreenAdShowing());
}

TEST_P(AdsServiceTest, OneInterstitialCoversTheScreenAtATime) {
  auto w = MakeWorld();
  Ready(*w);
  w->services.ads->SetPauseAppWhileFullScreen(true);
  InterstitialAdPtr first = Loaded(*w), second = Loaded(*w);
  ASSERT_TRUE(first && second);
  Events a, b;
  a.Watch(*first);
  b.Watch(*second);
  first->Show();
  // Refused because the first still covers the screen. Unlike an advert already shown, this one is
  // not used up by the failed attempt.
  second->Show();
  w->Run(0.2);
  EXPECT_EQ(b.failed, 1);
  EXPECT_TRUE(second->CanShowAd());  // it may still be shown later
  EXPECT_TRUE(first->isShowing());
  // Destroyed while it covers the screen: it goes, and the game runs again.
  first->Destroy();
  EXPECT_FALSE(w->services.presenter->interstitialShowing());
  // Destroy() lifts the pause at once, but it is no close by the player, so the closed event stays
  // at zero.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  w->Run(0.2);
  EXPECT_EQ(a.closed, 0);
}

// The last argument names each instance after its presenter, so a failure shows which one it came
// from.
INSTANTIATE_TEST_SUITE_P(Presenters, AdsServiceTest, ::testing::Values(PresenterKind::Overlay, PresenterKind::Scripted),
                         [](const auto& info) { return std::string(testing::Name(info.param)); });

}  // namespace
}  // namespace engine
