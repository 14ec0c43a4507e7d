// Consent settled before the game starts, one way or another: first run, later run, no
// network, failed updates; the splash told to start exactly once; the ads service started
// only when consent allows, and tried again after a start-up without a status.
#include <gtest/gtest.h>

#include "tests/game/ads/AdsScene.h"

using engine::AdServiceOptions;
using engine::ConsentStatus;
using engine::FormChoice;
using engine::LogLevel;

namespace {

TEST(AdStartupManagerTest, FirstRunWaitsForTheConsentForm) {
  struct Case {
    FormChoice choice;
    bool adsStart;
  };
  for (const Case c : {Case{FormChoice::Consent, true}, Case{FormChoice::DoNotConsent, true}, Case{FormChoice::Close, false}}) {
    SCOPED_TRACE(static_cast<int>(c.choice));
    AdsScene s;
    s.Open();
    s.Run(1);  // the update found the EEA, the form came up
    ASSERT_TRUE(s.formShowing());
    s.Run(30);  // no time-out: the splash waits for the answer
    EXPECT_EQ(s.splashStarts(), 0);
    EXPECT_FALSE(AdStartupManager::_isInitialized.has_value());

    ASSERT_TRUE(s.Press(c.choice));
    s.Run(0.3);
    EXPECT_EQ(s.splashStarts(), 1);
    EXPECT_EQ(AdStartupManager::_isInitialized.has_value(), c.adsStart);
    s.Run(2);  // started, and the interstitial loaded
    EXPECT_EQ(AdStartupManager::_isInitialized.value_or(false), c.adsStart);
    EXPECT_EQ(s.interstitialReady(), c.adsStart);
    s.Run(20);
    EXPECT_EQ(s.splashStarts(), 1);
  }
}

TEST(AdStartupManagerTest, LaterRunStartsTheSplashBeforeTheFirstFrame) {
  AdsScene s({}, ConsentStatus::Obtained);
  s.Open();
  EXPECT_EQ(s.splashStarts(), 0);
  s.engine.Step(AdsScene::kFrame);  // the manager's Start
  EXPECT_EQ(s.splashStarts(), 1);
  EXPECT_EQ(AdStartupManager::_isInitialized, std::optional<bool>(false));
  s.Run(3);  // the consent answer arrives, and does not start the splash again
  EXPECT_EQ(s.splashStarts(), 1);
  EXPECT_FALSE(s.formShowing());
  EXPECT_EQ(AdStartupManager::_isInitialized, std::optional<bool>(true));
  EXPECT_TRUE(s.interstitialReady());
  // The manager and its adverts stay for every later scene.
  s.engine.LoadScene("Next");
  s.Run(0.1);
  EXPECT_EQ(AdStartupManager::Existing(), s.manager);
  EXPECT_TRUE(s.interstitialReady());
}

TEST(AdStartupManagerTest, ErrorsStartTheSplashAndAdsOnlyIfTheStoredAnswerAllows) {
  struct Case {
    const char* name;
    AdServiceOptions options;
    ConsentStatus stored;
    bool adsAsked;
  };
  const Case cases[] = {
      {"offline, first run", {.offline = true}, ConsentStatus::Unknown, false},
      {"offline, answered before", {.offline = true}, ConsentStatus::Obtained, true},
      {"update fails, first run", {.failConsentUpdate = true}, ConsentStatus::Unknown, false},
      {"update fails, answered before", {.failConsentUpdate = true}, ConsentStatus::Obtained, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsScene s(c.options, c.stored);
    engine::LogCapture log;
    s.Open();
    s.Run(2);
    EXPECT_EQ(s.splashStarts(), 1);
    EXPECT_FALSE(s.formShowing());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Consent: "), 1);
    const bool offline = c.options.offline;
    // Offline the start-up ends without a status and is unset again.
    EXPECT_EQ(AdStartupManager::_isInitialized.has_value(), c.adsAsked && !offline);
    EXPECT_EQ(log.Count(LogLevel::Info, "did not start"), c.adsAsked && offline ? 1 : 0);
    if (c.adsAsked && offline) {
      s.manager->ActivateSplash();  // the next try asks again
      s.Run(1);
      EXPECT_EQ(log.Count(LogLevel::Info, "did not start"), 2);
      EXPECT_EQ(s.splashStarts(), 1);
    }
  }
}

TEST(AdStartupManagerTest, WithoutAConsentControllerTheGameStillStarts) {
  AdsScene s;
  s.engine.RegisterScene("Bare", [](engine::Scene& scene) {
    auto* splash = scene.CreateGameObject("Splash")->AddComponent<Splash>();
    scene.CreateGameObject("AdStartupManager")->AddComponent<AdStartupManager>()->splash = splash;
  });
  engine::LogCapture log;
  s.engine.LoadScene("Bare");
  s.Run(0.1);
  EXPECT_EQ(s.engine.FindObjectOfType<Splash>()->startCalls(), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "no ConsentController"), 1);
}

TEST(AdStartupManagerTest, PrivacyOptionsReopenTheChoice) {
  AdsScene s;
  s.Open();
  s.Run(1);
  ASSERT_TRUE(s.Press(FormChoice::Consent));
  s.Run(0.5);
  ASSERT_TRUE(s.services.consent->personalisedAds());
  s.manager->OpenPrivacyOptions();
  s.Run(0.5);
  ASSERT_TRUE(s.formShowing());
  EXPECT_EQ(s.services.presenter->form()->kind, engine::FormKind::PrivacyOptions);
  ASSERT_TRUE(s.Press(FormChoice::DoNotConsent));
  s.Run(0.5);
  EXPECT_FALSE(s.services.consent->personalisedAds());
  EXPECT_EQ(s.services.consent->consentStatus(), ConsentStatus::Obtained);
  EXPECT_EQ(s.splashStarts(), 1);
}

}  // namespace
