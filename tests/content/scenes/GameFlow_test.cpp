// The whole way round on the real scenes, as a player with a mouse, keys and gaze plays it:
// app start → consent form over the splash → splash → menu, its privacy options changed in the
// settings → mode selection with its advert → hunt level 1 completed → restart through the
// loading screen → back to the mode selection (another advert) and the menu → quit.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "content/scenes/PlayFaunaria.h"
#include "content/scenes/QuarrymarkSession.h"
#include "engine/ads/ConsentService.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqliteSettingsStore.h"
#include "engine/text/Base64.h"
#include "game/ads/AdStartupManager.h"
#include "game/ads/AdvertisingManager.h"
#include "game/core/GameGlobal.h"
#include "game/core/StoredSettings.h"
#include "game/hunt/InGameManager.h"
#include "tests/engine/store/TempFolder.h"

using namespace engine;
using content::QuarrymarkSession;

namespace {

std::string LevelsOneAndTwoOpen() {
  std::vector<uint8_t> block(37, 0);
  block[0] = 1;
  block[1] = 1;
  block[5] = 1;
  return Base64::Encode(block);
}

// The interstitial of the mode selection comes up shortly after it opens, pauses the game and
// goes with a press of its close button (`press`: a click or a tap).
void CloseInterstitial(QuarrymarkSession& s, bool (content::PlaySession::*press)(const std::string&)) {
  for (int i = 0; i < 50 && !s.interstitialShowing(); ++i) s.Step();
  ASSERT_TRUE(s.interstitialShowing());
  EXPECT_EQ(Time::timeScale(), 0);
  s.Step(30);
  EXPECT_TRUE(s.interstitialShowing()) << "it waits for the player";
  ASSERT_TRUE((s.*press)("Close"));
  s.Step(10);
  EXPECT_FALSE(s.interstitialShowing());
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST(GameFlow, APlayerGoesAllTheWayRoundAndQuits) {
  TempFolder folder;
  const auto path = folder.path() / "settings.db";
  {
    auto store = SqliteSettingsStore::Open(path);
    ASSERT_TRUE(store);
    store->Set(StoredSettings::kGameStartCounter, 4);
  }
  {
    QuarrymarkSession s({.store = std::shared_ptr<SettingsStore>(SqliteSettingsStore::Open(path)), .fromSplash = true});
    ASSERT_TRUE(s.StartGame());
    s.Step();
    EXPECT_EQ(s.engine.activeScene().name(), "Splash");
    // A first run: the consent form comes up over the splash, which waits for the answer.
    for (int i = 0; i < 100 && !s.consentFormShowing(); ++i) s.Step();
    ASSERT_TRUE(s.consentFormShowing());
    s.Step(300);
    EXPECT_EQ(s.engine.activeScene().name(), "Splash");
    ASSERT_TRUE(s.ClickAdButton("Consent"));
    // The logo's 5 s, then a second of the loading screen.
    ASSERT_TRUE(s.StepUntilScene("LoadingScene", 7));
    EXPECT_EQ(GameGlobal::gameStartCounter, 5);
    ASSERT_TRUE(s.StepUntilScene("MainMenu", 3));

    // Hand-held play: VR mode off in the settings, then play.
    ASSERT_TRUE(s.ClickButton("BtnSettings"));
    ASSERT_TRUE(s.ClickButton("BtnVrMode"));
    EXPECT_EQ(GameGlobal::gameMode, Enums::GameMode::normal);
    EXPECT_EQ(GameGlobal::gameController, Enums::GameController::manual);
    // The privacy options change the first start's answer: no personalised adverts.
    ASSERT_TRUE(s.ClickButton("BtnPrivacyOptions"));
    for (int i = 0; i < 100 && !s.consentFormShowing(); ++i) s.Step();
    ASSERT_TRUE(s.ClickAdButton("Do not consent"));
    s.Step(20);
    EXPECT_FALSE(s.consentFormShowing());
    EXPECT_FALSE(s.ads.consent->personalisedAds());
    EXPECT_EQ(s.ads.consent->consentStatus(), ConsentStatus::Obtained);
    ASSERT_TRUE(s.ClickButton("BtnBack"));
    ASSERT_TRUE(s.ClickButton("BtnPlay"));
    ASSERT_TRUE(s.StepUntilScene("VRWarning"));

    // The first advert of the run: the banner at the top and the interstitial, which pauses
    // the game until a tap on its close button.
    ASSERT_NO_FATAL_FAILURE(CloseInterstitial(s, &content::PlaySession::TapAdButton));
    EXPECT_EQ(s.ads.presenter->visibleBannerCount(), 1);
    ASSERT_TRUE(s.ClickButton("BtnQuarrymark"));
    ASSERT_TRUE(s.StepUntilScene("PlayQuarrymark"));
    EXPECT_EQ(GameGlobal::sceneLoadMode, Enums::SceneLoadMode::normal);
    s.Step(2);
    ASSERT_TRUE(s.ChooseLevel(0));
    for (int i = 0; i < 50 * 180 && GameGlobal::gameState != Enums::GameState::missionCompleted; ++i) s.HuntStep();
    ASSERT_EQ(GameGlobal::gameState, Enums::GameState::missionCompleted);
    EXPECT_EQ(std::get<std::string>(*s.store->Get(StoredSettings::kLevels)), LevelsOneAndTwoOpen());

    // Restart by gaze on the end panel, through the loading screen.
    s.Step(30);
    ASSERT_TRUE(s.GazeAt("btnRestart", 3));
    ASSERT_TRUE(s.StepUntilScene("LoadingScene", 1));
    ASSERT_TRUE(s.StepUntilScene("PlayQuarrymark"));
    EXPECT_EQ(GameGlobal::gameState, Enums::GameState::start);

    // Back key to the mode selection, its back button to the menu, the back key quits (no
    // rating prompt once it was answered for good).
    s.store->Set(StoredSettings::kRateMessageEnable, 1);
    GameGlobal::showRateMessage = false;
    s.PressKey(KeyCode::Escape);
    ASSERT_TRUE(s.StepUntilScene("VRWarning"));
    // More than 10 s since the last one: another advert, closed with the mouse this time.
    ASSERT_NO_FATAL_FAILURE(CloseInterstitial(s, &content::PlaySession::ClickAdButton));
    ASSERT_TRUE(s.ClickButton("BtnBack"));
    ASSERT_TRUE(s.StepUntilScene("MainMenu"));
    EXPECT_FALSE(s.engine.quitRequested());
    s.PressKey(KeyCode::Escape);
    EXPECT_TRUE(s.engine.quitRequested());
    s.engine.Quit();
  }
  // What the next start finds.
  auto store = SqliteSettingsStore::Open(path);
  EXPECT_EQ(std::get<int32_t>(*store->Get(StoredSettings::kGameStartCounter)), 5);
  EXPECT_EQ(std::get<std::string>(*store->Get(StoredSettings::kLevels)), LevelsOneAndTwoOpen());
  EXPECT_EQ(std::get<int32_t>(*store->Get(ConsentService::kStatusKey)), static_cast<int32_t>(ConsentStatus::Obtained));
}

}  // namespace

// Sessions in one process (tests, soak rounds) start alike, however much the one before
// played: the same random draws, the first advert still to come, the ads service still to
// start.
TEST(GameFlow, ASessionStartsAsTheFirstDidWhateverRanBefore) {
  auto startState = [] {
    QuarrymarkSession s;
    return std::make_tuple(Random::state(), AdvertisingManager::adsCounter, AdvertisingManager::timeElapsedSinceLastAds,
                           AdStartupManager::_isInitialized);
  };
  const auto first = startState();
  {
    content::PlaySession played({}, Enums::SceneType::faunaria);
    played.engine.LoadScene(content::kPlayFaunaria);
    played.Step(300);
    ASSERT_NE(Random::state(), std::get<0>(first)) << "the animals draw random numbers";
    AdvertisingManager::ShowAdvertising(true);
    AdvertisingManager::timeElapsedSinceLastAds = 5;  // an advert shown 5 s before it ended
    AdStartupManager::_isInitialized = true;          // its ads service started
  }
  const auto again = startState();
  EXPECT_EQ(again, first);
}
