// The consent form and the interstitial over the real scenes: while one covers the screen the
// game beneath takes no press and the back key closes it instead of leaving
// the screen; its invitation, taken, starts the mode it advertises; the consent form closed by
// the back key still lets the game start, without adverts; in a viewer the gaze closes it.
#include <gtest/gtest.h>

#include "content/ads/HouseAds.h"
#include "content/scenes/QuarrymarkSession.h"
#include "engine/ads/ConsentService.h"
#include "engine/ads/AdWidgets.h"
#include "engine/ads/OverlayAdPresenter.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/vr/HeadSensors.h"
#include "engine/vr/InputHeadSensors.h"
#include "engine/vr/VrSystem.h"
#include "engine/vr/XR.h"
#include "engine/store/MemorySettingsStore.h"
#include "game/ads/AdStartupManager.h"
#include "game/ads/AdvertisingManager.h"
#include "game/core/GameGlobal.h"
#include "game/flow/SceneFlow.h"

using namespace engine;
using content::QuarrymarkSession;

namespace {

std::shared_ptr<SettingsStore> StoreWithConsent(std::optional<ConsentStatus> status) {
  auto store = std::make_shared<MemorySettingsStore>();
  if (status) store->Set(ConsentService::kStatusKey, static_cast<int32_t>(*status));
  return store;
}

bool StepUntil(QuarrymarkSession& s, const std::function<bool()>& done, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds / QuarrymarkSession::kFrame) && !done(); ++i) s.Step();
  return done();
}

struct AdsInTheFlow : ::testing::Test {
  AdsInTheFlow() {
    AdStartupManager::_isInitialized.reset();
    AdvertisingManager::adsCounter = 0;
    AdvertisingManager::timeElapsedSinceLastAds = 0;
  }
};

TEST_F(AdsInTheFlow, TheInterstitialOverTheModeSelectionKeepsItsButtonsAndTheBackKey) {
  QuarrymarkSession s({.store = StoreWithConsent(ConsentStatus::Obtained), .fromSplash = true});
  ASSERT_TRUE(s.StartGame());
  s.Step(100);  // the ads service started and an interstitial loaded meanwhile
  GameGlobal::gameMode = Enums::GameMode::normal;  // the hand-held screen, pressed by pointer and keys
  GameGlobal::gameController = Enums::GameController::manual;
  GameGlobal::sceneLoadMode = Enums::SceneLoadMode::normal;
  s.engine.LoadScene("VRWarning");
  ASSERT_TRUE(StepUntil(s, [&] { return s.interstitialShowing(); }, 2));

  // A click where the free roam's button lies (under the advert's headline).
  ASSERT_TRUE(s.ClickButton("BtnFaunaria"));
  s.Step(5);
  EXPECT_FALSE(s.engine.loadPending());
  EXPECT_EQ(s.engine.activeScene().name(), "VRWarning");
  ASSERT_TRUE(s.interstitialShowing());

  // The back key closes the advert; the screen stays.
  s.PressKey(KeyCode::Escape);
  s.Step(10);
  EXPECT_FALSE(s.interstitialShowing());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(s.engine.loadPending());
  EXPECT_EQ(s.engine.activeScene().name(), "VRWarning");
  // With nothing over it the screen has the key again.
  s.PressKey(KeyCode::Escape);
  EXPECT_TRUE(s.StepUntilScene("MainMenu", 3));
}

TEST_F(AdsInTheFlow, TakingTheInterstitialsInvitationStartsItsMode) {
  QuarrymarkSession s({.store = StoreWithConsent(ConsentStatus::Obtained), .fromSplash = true});
  ASSERT_TRUE(s.StartGame());
  s.Step(100);
  GameGlobal::gameMode = Enums::GameMode::normal;
  GameGlobal::gameController = Enums::GameController::manual;
  GameGlobal::sceneLoadMode = Enums::SceneLoadMode::normal;
  GameGlobal::sceneType = Enums::SceneType::faunaria;  // last played: the advert invites to the hunt
  s.engine.LoadScene("VRWarning");
  ASSERT_TRUE(StepUntil(s, [&] { return s.interstitialShowing(); }, 2));
  ASSERT_TRUE(s.ClickAdButton("Call to action"));
  s.Step(2);
  EXPECT_FALSE(s.interstitialShowing());
  EXPECT_EQ(Time::timeScale(), 1);
  ASSERT_TRUE(s.StepUntilScene("PlayQuarrymark", 4));
  EXPECT_EQ(GameGlobal::sceneType, Enums::SceneType::quarrymark);
  EXPECT_EQ(GameGlobal::sceneLoadMode, Enums::SceneLoadMode::normal);
}

// Back from a hunt in a viewer: the mode selection opens in VR, and its advert stands in front
// of the view; turning the head to the close button and resting there closes it.
TEST_F(AdsInTheFlow, InAViewerTheHeadTurnsToTheInterstitialsCloseButton) {
  QuarrymarkSession s({.store = StoreWithConsent(ConsentStatus::Obtained), .fromSplash = true});
  auto sensors = std::make_unique<SimulatedHeadSensors>();
  SimulatedHeadSensors* head = sensors.get();
  s.engine.AddSystem<VrSystem>(std::move(sensors));
  ASSERT_TRUE(s.StartGame());
  s.Step(100);
  GameGlobal::gameMode = Enums::GameMode::vr;
  SceneFlow::HandOver(SceneFlow::kVRWarning, Enums::SceneLoadMode::vr);
  ASSERT_TRUE(s.StepUntilScene("VRWarning", 4));
  ASSERT_TRUE(XR::IsInitializationComplete());
  ASSERT_TRUE(StepUntil(s, [&] { return s.interstitialShowing(); }, 2));
  s.Step(5);
  const auto* overlay = dynamic_cast<const OverlayAdPresenter*>(s.ads.presenter);
  GameObject* canvas = overlay ? overlay->interstitialCanvas() : nullptr;
  ASSERT_TRUE(canvas);
  ASSERT_EQ(canvas->GetComponent<Canvas>()->renderMode, RenderMode::WorldSpace);
  const Rect close = adui::LaidOutRect(*adui::FindButton(canvas, "Close")->GetComponent<RectTransform>());
  const vec3 target(canvas->transform()->localToWorldMatrix() * vec4((close.min + close.max) / 2.0f, 0, 1));

  // The head turns there over half a second and rests; the sensors feel each step.
  for (int frame = 0; frame < 100 && s.interstitialShowing(); ++frame) {
    const Transform* view = Camera::main()->transform();
    const quat now = view->rotation();
    const quat aim = math::LookRotation(target - view->position());
    const quat next = frame < 25 ? glm::slerp(now, aim, 0.3f) : aim;
    head->Push(InputHeadSensors::FromViews(now, next, static_cast<float>(QuarrymarkSession::kFrame)));
    s.Step();
  }
  EXPECT_FALSE(s.interstitialShowing());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(s.engine.activeScene().name(), "VRWarning");
}

TEST_F(AdsInTheFlow, AnInvitationLeavesAChangeOfSceneAndItsOwnModeAlone) {
  QuarrymarkSession s({.store = StoreWithConsent(ConsentStatus::Obtained), .fromSplash = true});
  ASSERT_TRUE(s.StartGame());
  const std::function<void()> quarrymark = content::HouseAds()[1].open;
  ASSERT_TRUE(quarrymark);
  ASSERT_TRUE(s.StepUntilScene("LoadingScene", 7));
  quarrymark();  // the loading screen set VR for the menu already
  EXPECT_EQ(GameGlobal::sceneName, "MainMenu");
  ASSERT_TRUE(s.StepUntilScene("MainMenu", 3));
  quarrymark();
  EXPECT_EQ(GameGlobal::sceneName, "PlayQuarrymark");
  EXPECT_EQ(GameGlobal::sceneType, Enums::SceneType::quarrymark);
  ASSERT_TRUE(s.StepUntilScene("PlayQuarrymark", 4));
  quarrymark();
  s.Step(5);
  EXPECT_FALSE(s.engine.loadPending());
  EXPECT_EQ(s.engine.activeScene().name(), "PlayQuarrymark");
}

TEST_F(AdsInTheFlow, ThePrivacyOptionsOfTheSettingsSayWhenTheyCannotOpen) {
  QuarrymarkSession s({.store = StoreWithConsent(ConsentStatus::Obtained), .fromSplash = true, .ads = {.offline = true}});
  ASSERT_TRUE(s.StartGame());
  ASSERT_TRUE(s.StepUntilScene("MainMenu", 8));
  ASSERT_TRUE(s.ClickButton("BtnSettings"));
  ASSERT_TRUE(s.ClickButton("BtnPrivacyOptions"));
  s.Step(50);
  EXPECT_FALSE(s.consentFormShowing());
  GameObject* box = s.engine.Find("MessageBox");
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->activeSelf());
  EXPECT_EQ(s.engine.Find("TxtMessage")->GetComponent<Text>()->text,
            "The privacy options cannot be opened right now. Try again later.");
  ASSERT_TRUE(s.ClickButton("BtnOk"));
  EXPECT_FALSE(box->activeSelf());
}

TEST_F(AdsInTheFlow, TheConsentFormClosedByTheBackKeyLetsTheGameStartWithoutAdverts) {
  QuarrymarkSession s({.store = StoreWithConsent(std::nullopt), .fromSplash = true});
  ASSERT_TRUE(s.StartGame());
  ASSERT_TRUE(StepUntil(s, [&] { return s.consentFormShowing(); }, 2));
  s.PressKey(KeyCode::Escape);
  s.Step(30);
  EXPECT_FALSE(s.consentFormShowing());
  EXPECT_EQ(s.ads.consent->consentStatus(), ConsentStatus::Required);
  EXPECT_FALSE(AdStartupManager::_isInitialized.has_value());
  EXPECT_TRUE(s.StepUntilScene("MainMenu", 8));
}

}  // namespace
