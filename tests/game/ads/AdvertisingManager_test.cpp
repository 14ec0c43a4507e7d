// Ad pacing at the 10 s boundary, and what a let-through request does to the banner and the
// interstitial in each state.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/game/ads/AdsScene.h"

using engine::ConsentStatus;

namespace {

// Started in a run where consent was settled before; the interstitial loaded.
void Started(AdsScene& s) {
  s.Open();
  s.Run(2.5);
  ASSERT_TRUE(s.interstitialReady());
}

TEST(AdvertisingManagerTest, ShowsAtMostOnceEveryTenSecondsAfterTheFirst) {
  AdsScene s({}, ConsentStatus::Obtained);
  s.Open();
  // Calls at these clock times, with the adverts shown so far after each.
  struct Call {
    double at;
    int shown;
  };
  double now = 0;
  for (const Call c : {Call{0, 1}, Call{5, 1}, Call{11, 2}, Call{12, 2}}) {
    s.Run(c.at - now);
    now = c.at;
    AdvertisingManager::ShowAdvertising(true);
    EXPECT_EQ(AdvertisingManager::adsCounter, c.shown) << c.at;
  }
  // The timer restarted at 11 s.
  EXPECT_NEAR(AdvertisingManager::timeElapsedSinceLastAds, 1.0f, 0.05f);
}

TEST(AdvertisingManagerTest, TheBoundaryItselfDoesNotLetThrough) {
  struct Case {
    int counter;
    float elapsed;
    bool shows;
  };
  for (const Case c : {Case{0, 0, true}, Case{1, 10.0f, false}, Case{1, 10.01f, true}, Case{5, 3, false}}) {
    AdvertisingManager::adsCounter = c.counter;
    AdvertisingManager::timeElapsedSinceLastAds = c.elapsed;
    AdvertisingManager::ShowAdvertising(false);
    EXPECT_EQ(AdvertisingManager::adsCounter, c.counter + (c.shows ? 1 : 0)) << c.elapsed;
    EXPECT_FLOAT_EQ(AdvertisingManager::timeElapsedSinceLastAds, c.shows ? 0 : c.elapsed);
  }
}

TEST(AdvertisingManagerTest, BeforeAnInterstitialHasLoadedOneIsLoadedNotShown) {
  AdsScene s({}, ConsentStatus::Obtained);
  s.Open();
  s.Run(1);  // started; the first interstitial is still on its way
  ASSERT_EQ(AdStartupManager::_isInitialized, std::optional<bool>(true));
  ASSERT_FALSE(s.heldInterstitial());
  AdvertisingManager::ShowAdvertising(true);
  EXPECT_TRUE(s.banner->hasBanner());
  s.Run(2);
  EXPECT_TRUE(s.bannerVisible());
  EXPECT_TRUE(s.interstitialReady());
  EXPECT_FALSE(s.services.ads->fullScreenAdShowing());
}

TEST(AdvertisingManagerTest, WithoutABannerRequestTheBannerHidesAndTheInterstitialShows) {
  AdsScene s({}, ConsentStatus::Obtained);
  Started(s);
  s.manager->ShowBannerAd();
  s.Run(1);
  ASSERT_TRUE(s.bannerVisible());
  AdvertisingManager::ShowAdvertising(false);
  EXPECT_TRUE(s.banner->hasBanner());  // hidden, not destroyed
  EXPECT_FALSE(s.bannerVisible());
  EXPECT_TRUE(s.services.ads->fullScreenAdShowing());
  EXPECT_TRUE(engine::Time::timeScale() < 0.1f);  // the game pauses under it

  ASSERT_TRUE(s.services.presenter->CloseInterstitial());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  s.Run(1.5);  // closed: the next one loads
  EXPECT_TRUE(s.interstitialReady());

  AdvertisingManager::DestroyBannerAd();
  EXPECT_FALSE(s.banner->hasBanner());
  EXPECT_EQ(s.services.presenter->visibleBannerCount(), 0);
}

TEST(AdvertisingManagerTest, AFailedLoadIsAskedAgainByTheNextShow) {
  AdsScene s({.failAdLoad = true}, ConsentStatus::Obtained);
  engine::LogCapture log;
  s.Open();
  s.Run(3);
  EXPECT_FALSE(s.heldInterstitial());
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Interstitial advert not loaded (no fill)"), 1);
  s.manager->ShowInterstitialAd();
  s.Run(1);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Interstitial advert not loaded (no fill)"), 2);
  EXPECT_FALSE(s.services.ads->fullScreenAdShowing());
}

TEST(AdvertisingManagerTest, WithoutTheFirstSceneTheCallsDoNothing) {
  AdsScene s({}, ConsentStatus::Obtained);
  s.engine.LoadScene("Next");
  s.Run(0.1);
  AdvertisingManager::ShowAdvertising(true);
  AdvertisingManager::DestroyBannerAd();
  s.Run(1);
  EXPECT_EQ(AdvertisingManager::adsCounter, 1);
  EXPECT_EQ(s.engine.Find("AdStartupManager"), nullptr);
  EXPECT_EQ(s.services.presenter->visibleBannerCount(), 0);
  EXPECT_FALSE(s.services.ads->fullScreenAdShowing());
}

}  // namespace
