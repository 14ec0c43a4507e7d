// The main menu and the mode selection on a manual clock, with a store in memory and a
// platform that records the web addresses it is asked to open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/PlatformServices.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdvertisingManager.h"
#include "game/core/GameConstants.h"
#include "game/core/GameGlobal.h"
#include "game/flow/SceneFlow.h"
#include "game/menus/MainMenu.h"
#include "game/menus/VRWarning.h"

using namespace engine;

namespace {

// Builds the menu components on bare objects, drives them by handler calls or key events, steps
// the engine and reads back GameGlobal, the panels and the recorded addresses. MenuTest holds the
// engine and the platform double. MainMenuTest and VRWarningTest derive from it, each with a Make
// that sets the globals its component depends on and then wires its fields. GameGlobal is static,
// so the fixture restores its start values before each test, while the AdvertisingManager counters
// run on and are compared with a value read beforehand. RecordingPlatform stands in for the
// installed platform services during its lifetime and then puts the earlier ones back.
class RecordingPlatform final : public PlatformServices {
 public:
  // The earlier services are read in the initialiser, before Install(this). In the other order
  // this object would save itself as its predecessor, and the destructor would leave a dangling
  // pointer installed.
  RecordingPlatform() : previous_(Installed()) { Install(this); }
  ~RecordingPlatform() override { Install(previous_); }
  // Reports success without opening anything. The addresses are kept in call order, which the link
  // test compares as a whole list.
  bool OpenURL(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  void ApplySleepTimeout(int) override {}
  bool ApplyBrightness(float) override { return true; }
  std::vector<std::string> opened;

 private:
  // Not owned. It has to be still alive when this object goes, because the destructor installs it
  // again.
  PlatformServices* previous_;
};

// Members are destroyed in reverse order, so platform hands back the earlier services first and
// the engine goes last. The input pointer is only a view into an object the engine's input system
// owns.
struct MenuTest : ::testing::Test {
  MenuTest() {
    GameGlobal::RestoreStartValues();
    engine.AddSystem<RenderSystem>();
    auto source = std::make_unique<ScriptedInputSource>();
    // Taken before the move, since source is empty afterwards.
    input = source.get();
    engine.AddSystem<InputSystem>(std::move(source));
    engine.AddSystem<SettingsService>(std::make_unique<MemorySettingsStore>());
    // An empty scene is enough here, as the tests only check by name that the flow arrives in it.
    engine.RegisterScene(SceneFlow::kLoadingScene, [](Scene&) {});
  }
  // The device flag is static and the banner test ends with it set to true. Without this reset it
  // would carry over into later tests in the same process.
  ~MenuTest() override { Application::SetDeviceBuild(false); }
  // Press and release go into separate frames, so a second call is a new press and not a key still
  // held down. Each call moves the clock on by 0.04 s.
  void PressBack() {
    input->Push(InputEvent::Key(KeyCode::Escape, true));
    engine.Step(0.02);
    input->Push(InputEvent::Key(KeyCode::Escape, false));
    engine.Step(0.02);
  }
  Engine engine;
  ScriptedInputSource* input = nullptr;
  RecordingPlatform platform;
};

// ---- main menu ----

struct MainMenuTest : MenuTest {
  // The two globals are written first because the rate button and the exit prompt depend on them.
  // The objects go into the current engine, so a test that brings its own engine must construct it
  // before calling this.
  MainMenu* Make(int startCounter, bool showRate = true) {
    GameGlobal::gameStartCounter = startCounter;
    GameGlobal::showRateMessage = showRate;
    auto panel = [](const char* name) { return GameObject::Create(name); };
    auto label = [](const char* name) { return GameObject::Create(name)->AddComponent<Text>(); };
    return GameObject::Create("MainMenu")->AddComponent<MainMenu>([&](MainMenu& m) {
      m.messageBox = panel("MessageBox");
      m.txtMessage = label("TxtMessage");
      m.btnRate = panel("BtnRate");
      m.pnlMenu = panel("PnlMenu");
      m.pnlSettings = panel("PnlSettings");
      m.txtVrModeState = label("TxtVrModeState");
      m.txtController = label("TxtController");
      m.txtControllerState = label("TxtControllerState");
      m.messageRate = panel("MessageRate");
      m.txtRateTitle = label("TxtRateTitle");
    });
  }
};

// The starts 2 and 3 sit on either side of the limit: 2 > 2 is false and hides the button, 3 > 2
// shows it. The labels are checked on every pass because they come from the restored start values,
// VR mode with the automatic controller.
TEST_F(MainMenuTest, OnOpeningOnlyTheMainPanelShowsAndTheRateButtonFromTheThirdStart) {
  for (int starts : {1, 2, 3, 7}) {
    MainMenu* m = Make(starts);
    engine.Step(0.02);
    EXPECT_TRUE(m->pnlMenu->activeSelf());
    EXPECT_FALSE(m->pnlSettings->activeSelf());
    EXPECT_FALSE(m->messageBox->activeSelf());
    EXPECT_FALSE(m->messageRate->activeSelf());
    EXPECT_EQ(m->btnRate->activeSelf(), starts > 2) << starts;
    EXPECT_EQ(m->txtRateTitle->text, "Faunaria");
    EXPECT_EQ(m->txtVrModeState->text, "On");
    EXPECT_EQ(m->txtControllerState->text, "Automatic");
    // The old menu is removed, and a frame is run, before the next pass makes its own.
    Destroy(m->gameObject());
    engine.Step(0.02);
  }
}

TEST_F(MainMenuTest, TheBackKeyQuitsOrAsksForARatingFirst) {
  // The prompt needs both conditions, at least three starts and showRate still set. With 3 starts
  // and showRate true the key raises the prompt, with 3 and false it quits, and with 2 it quits
  // although showRate is true.
  const struct {
    int starts;
    bool showRate;
    bool quits;
  } cases[] = {{1, true, true}, {2, true, true}, {3, true, false}, {3, false, true}, {9, true, false}};
  for (const auto& c : cases) {
    Engine e;  // a fresh run each time: a quit request cannot be taken back
    e.AddSystem<RenderSystem>();
    auto source = std::make_unique<ScriptedInputSource>();
    // Keys must go to this engine's own source, because the fixture's input member feeds the other
    // engine, which is not stepped here.
    ScriptedInputSource* keys = source.get();
    e.AddSystem<InputSystem>(std::move(source));
    MainMenu* m = Make(c.starts, c.showRate);
    e.Step(0.02);
    // Only the key going down is sent, so the decision has to fall on the press without waiting
    // for the release.
    keys->Push(InputEvent::Key(KeyCode::Escape, true));
    e.Step(0.02);
    EXPECT_EQ(e.quitRequested(), c.quits) << c.starts << " starts";
    EXPECT_EQ(m->messageRate->activeSelf(), !c.quits) << c.starts << " starts";
  }
}

// The first press raises the prompt. The second is a separate press and must count neither as an
// answer nor as another request to leave.
TEST_F(MainMenuTest, BackWhileThePromptShowsKeepsItUpAndTheRunGoesOn) {
  MainMenu* m = Make(3);
  engine.Step(0.02);
  PressBack();
  PressBack();
  EXPECT_TRUE(m->messageRate->activeSelf());
  EXPECT_FALSE(engine.quitRequested());
}

TEST_F(MainMenuTest, RatingAnswers) {
  // Yes and No both store the answer for later runs, while the reminder stores nothing. Yes alone
  // opens the store page and keeps the game running, the other two quit.
  const struct {
    void (MainMenu::*answer)();
    bool stored, quits, storeOpened;
  } cases[] = {{&MainMenu::RateMessageYes, true, false, true},
               {&MainMenu::RateMessageNo, true, true, false},
               {&MainMenu::RateMessageRemindMeLater, false, true, false}};
  for (const auto& c : cases) {
    Engine e;
    e.AddSystem<RenderSystem>();
    // A new memory store for each pass keeps the 1 written by No from being read in the reminder
    // case, which expects the default 0.
    e.AddSystem<SettingsService>(std::make_unique<MemorySettingsStore>());
    // The platform belongs to the fixture and outlives the pass, so addresses from the previous
    // answer have to be dropped.
    platform.opened.clear();
    MainMenu* m = Make(3);
    e.Step(0.02);
    // With three starts and the message enabled this raises the prompt, which the answer on the
    // next line then closes or follows with a quit.
    m->ExitGame();
    (m->*c.answer)();
    e.Step(0.02);
    // Cleared by all three answers, the reminder included, so the prompt does not come up again in
    // this run.
    EXPECT_FALSE(GameGlobal::showRateMessage);
    EXPECT_EQ(PlayerPrefs::GetInt("RateMessageEnable", 0), c.stored ? 1 : 0);
    EXPECT_EQ(e.quitRequested(), c.quits);
    EXPECT_EQ(platform.opened, c.storeOpened ? std::vector<std::string>{GameConstants::StorePage()} : std::vector<std::string>{});
    if (!c.quits) {
      // Answered: the next exit quits at once.
      EXPECT_FALSE(m->messageRate->activeSelf());
      m->ExitGame();
      EXPECT_TRUE(e.quitRequested());
    }
  }
}

TEST_F(MainMenuTest, TheSwitchesGiveTheThreeCombinationsAndTheirLabels) {
  MainMenu* m = Make(1);
  engine.Step(0.02);
  const vec4 grey{0.55f, 0.55f, 0.55f, 1}, white{1};
  // The rows build on each other, so their order matters. The third leaves the gamepad chosen, the
  // fourth turns VR off and forces manual, and the fifth shows that the controller button has no
  // effect there. The sixth turns VR on again and gets automatic, not the gamepad chosen earlier.
  const struct {
    void (MainMenu::*press)();
    Enums::GameMode mode;
    Enums::GameController controller;
    const char* vrText;
    const char* controllerText;
    vec4 controllerColour;
  } steps[] = {
      {&MainMenu::ControllerOnClick, Enums::GameMode::vr, Enums::GameController::gamepad, "On", "Gamepad", white},
      {&MainMenu::ControllerOnClick, Enums::GameMode::vr, Enums::GameController::automatic, "On", "Automatic", white},
      {&MainMenu::ControllerOnClick, Enums::GameMode::vr, Enums::GameController::gamepad, "On", "Gamepad", white},
      {&MainMenu::VrModeOnClick, Enums::GameMode::normal, Enums::GameController::manual, "Off", "Manual", grey},
      {&MainMenu::ControllerOnClick, Enums::GameMode::normal, Enums::GameController::manual, "Off", "Manual", grey},
      {&MainMenu::VrModeOnClick, Enums::GameMode::vr, Enums::GameController::automatic, "On", "Automatic", white},
  };
  for (const auto& s : steps) {
    (m->*s.press)();
    EXPECT_EQ(GameGlobal::gameMode, s.mode);
    EXPECT_EQ(GameGlobal::gameController, s.controller);
    EXPECT_EQ(m->txtVrModeState->text, s.vrText);
    EXPECT_EQ(m->txtControllerState->text, s.controllerText);
    // Both the caption and its value are greyed, because in normal mode the controller cannot be
    // changed.
    EXPECT_EQ(m->txtController->color, s.controllerColour);
    EXPECT_EQ(m->txtControllerState->color, s.controllerColour);
  }
}

TEST_F(MainMenuTest, PanelsMessagesLinksAndPlay) {
  MainMenu* m = Make(1);
  engine.Step(0.02);
  m->ShowSettingsOnClick(true);
  EXPECT_FALSE(m->pnlMenu->activeSelf());
  EXPECT_TRUE(m->pnlSettings->activeSelf());
  m->ShowSettingsOnClick(false);
  EXPECT_TRUE(m->pnlMenu->activeSelf());
  m->ShowMessage("Coming soon");
  EXPECT_TRUE(m->messageBox->activeSelf());
  EXPECT_EQ(m->txtMessage->text, "Coming soon");
  m->HideMessage();
  EXPECT_FALSE(m->messageBox->activeSelf());

  m->RateOnClick();
  m->FacebookOnClick();
  m->InstagramOnClick();
  m->PrivacyPolicyOnClick();
  // The extra parentheses are needed: the preprocessor would otherwise take the commas inside the
  // braces as separators of macro arguments.
  EXPECT_EQ(platform.opened, (std::vector<std::string>{GameConstants::StorePage(), GameConstants::kFacebookPage,
                                                       GameConstants::kInstagramPage, GameConstants::kPrivacyPolicyPage}));
  EXPECT_EQ(GameConstants::StorePage(), std::string(GameConstants::kStoreAppPage) + GameConstants::kPackageId);

  // A value PlayGame would hardly set by itself, so any write to the state would show below.
  GameGlobal::gameState = Enums::GameState::gameOver;
  m->PlayGame();
  EXPECT_EQ(GameGlobal::sceneName, "VRWarning");
  EXPECT_EQ(GameGlobal::sceneLoadMode, Enums::SceneLoadMode::normal);
  EXPECT_EQ(GameGlobal::gameState, Enums::GameState::gameOver) << "play leaves the play state alone";
  // PlayGame only records the destination and asks for the change. The step carries it out, and
  // the engine enters the loading scene first while sceneName keeps the final target.
  engine.Step(0.02);
  EXPECT_EQ(engine.activeScene().name(), "LoadingScene");
}

TEST_F(MainMenuTest, OnlyADeviceBuildRemovesTheBannerNowAndThreeSecondsLater) {
  for (bool device : {false, true}) {
    Application::SetDeviceBuild(device);
    // The counter is static and is not reset between passes, so only the difference counts.
    const int before = AdvertisingManager::bannerRemovals;
    MainMenu* m = Make(1);
    // Ten frames of 0.1 s reach 1.0 s, after the first removal and before the second. The 25
    // frames below bring the total to 3.5 s, past the three-second mark.
    engine.StepFrames(10, 0.1);
    EXPECT_EQ(AdvertisingManager::bannerRemovals - before, device ? 1 : 0);
    engine.StepFrames(25, 0.1);
    EXPECT_EQ(AdvertisingManager::bannerRemovals - before, device ? 2 : 0);
    Destroy(m->gameObject());
    engine.Step(0.02);
  }
}

// ---- mode selection ----

TEST(VRWarningMotion, ThePhoneGoesDownAndBackOncePerPeriod) {
  // The drop is a triangle wave: t times speed climbs to length and then falls back, with a period
  // of 2 * length / speed. For t 3.25, speed 2 and length 0.5 the product is 6.5; six full periods
  // of 1 leave 0.5, the lowest point. A zero or negative length must give 0.
  const struct {
    double t;
    float speed, length, drop;
  } cases[] = {{0, 1, 1, 0},     {0.5, 1, 1, 0.5f},  {1, 1, 1, 1},       {1.5, 1, 1, 0.5f},  {2, 1, 1, 0},
               {0.125, 2, 0.5f, 0.25f}, {0.25, 2, 0.5f, 0.5f}, {0.5, 2, 0.5f, 0}, {3.25, 2, 0.5f, 0.5f},
               {1, 1, 0, 0},     {1, 1, -2, 0}};
  for (const auto& c : cases) {
    EXPECT_NEAR(VRWarning::PhoneDrop(c.t, c.speed, c.length), c.drop, 1e-5) << c.t << " " << c.speed << " " << c.length;
  }
}

struct VRWarningTest : MenuTest {
  // The phone hangs under the VR panel, so hiding that panel hides it too. The mode is set before
  // the component exists.
  VRWarning* Make(Enums::GameMode mode) {
    GameGlobal::gameMode = mode;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    vrPanel = GameObject::Create("PnlVrMode", canvas->transform());
    normalPanel = GameObject::Create("PnlNormalVrMode", canvas->transform());
    phone = GameObject::Create("ImageMobile", vrPanel->transform())->AddComponent<RectTransform>([](RectTransform& r) {
      // A start away from the origin shows that the motion is added to the layout position and
      // does not replace it.
      r.anchoredPosition = {10, 40};
    });
    return GameObject::Create("VRWarning")->AddComponent<VRWarning>([&](VRWarning& w) {
      w.pnlVrMode = vrPanel;
      w.pnlNormalVrMode = normalPanel;
      w.imageMobile = phone;
    });
  }
  GameObject* vrPanel = nullptr;
  GameObject* normalPanel = nullptr;
  RectTransform* phone = nullptr;
};

TEST_F(VRWarningTest, InVrModeThePhoneMovesAndOnlyTheViewerPanelShows) {
  Make(Enums::GameMode::vr);
  // Read before the first frame, while the phone is still at rest.
  const vec3 start = phone->localPosition();
  // 25 frames of 0.02 s make 0.5 s, half way down. The next 25 bring it to 1 s and the full drop
  // of 1.
  engine.StepFrames(25, 0.02);
  EXPECT_TRUE(vrPanel->activeSelf());
  EXPECT_FALSE(normalPanel->activeSelf());
  EXPECT_NEAR(phone->localPosition().y, start.y - 0.5f, 1e-3);
  EXPECT_EQ(phone->localPosition().x, start.x);
  engine.StepFrames(25, 0.02);
  EXPECT_NEAR(phone->localPosition().y, start.y - 1, 1e-3);
}

TEST_F(VRWarningTest, InHandHeldModeThePhoneStaysAndOnlyTheHandHeldPanelShows) {
  Make(Enums::GameMode::normal);
  const vec3 start = phone->localPosition();
  // 1.5 s in all, a moment when a moving phone would be 0.5 away from its start and not back at
  // it.
  engine.StepFrames(30, 0.05);
  EXPECT_FALSE(vrPanel->activeSelf());
  EXPECT_TRUE(normalPanel->activeSelf());
  EXPECT_EQ(phone->localPosition(), start);
}

TEST_F(VRWarningTest, AdvertsAreAskedForATenthOfASecondAfterOpening) {
  const int before = AdvertisingManager::advertisingRequests;
  Make(Enums::GameMode::normal);
  // The clock reads 0.02, 0.07 and then 0.12 s, and the request shows up only with the third step.
  engine.Step(0.02);
  engine.Step(0.05);
  EXPECT_EQ(AdvertisingManager::advertisingRequests, before);
  engine.Step(0.05);
  EXPECT_EQ(AdvertisingManager::advertisingRequests, before + 1);
  // Five more seconds show that the request is made once and does not repeat.
  engine.StepFrames(50, 0.1);
  EXPECT_EQ(AdvertisingManager::advertisingRequests, before + 1);
}

TEST_F(VRWarningTest, EachWayOutHandsOverWithItsSceneAndLoadMode) {
  // Both games take their load mode from the game mode. The way back to the menu uses normal even
  // from VR, and it leaves the scene type as it was.
  const struct {
    void (VRWarning::*operation)();
    Enums::GameMode mode;
    const char* scene;
    Enums::SceneLoadMode loadMode;
    Enums::SceneType type;
  } cases[] = {
      {&VRWarning::PlayQuarrymark, Enums::GameMode::vr, "PlayQuarrymark", Enums::SceneLoadMode::vr, Enums::SceneType::quarrymark},
      {&VRWarning::PlayQuarrymark, Enums::GameMode::normal, "PlayQuarrymark", Enums::SceneLoadMode::normal,
       Enums::SceneType::quarrymark},
      {&VRWarning::PlayFaunaria, Enums::GameMode::vr, "PlayFaunaria", Enums::SceneLoadMode::vr, Enums::SceneType::faunaria},
      {&VRWarning::PlayFaunaria, Enums::GameMode::normal, "PlayFaunaria", Enums::SceneLoadMode::normal,
       Enums::SceneType::faunaria},
      {&VRWarning::MainMenu, Enums::GameMode::vr, "MainMenu", Enums::SceneLoadMode::normal, Enums::SceneType::faunaria},
  };
  for (const auto& c : cases) {
    // Set again on every pass, because the quarrymark rows change the type and the menu row
    // expects to find faunaria untouched.
    GameGlobal::sceneType = Enums::SceneType::faunaria;
    GameGlobal::gameState = Enums::GameState::play;
    VRWarning* w = Make(c.mode);
    engine.Step(0.02);
    (w->*c.operation)();
    EXPECT_EQ(GameGlobal::sceneName, c.scene);
    EXPECT_EQ(GameGlobal::sceneLoadMode, c.loadMode);
    EXPECT_EQ(GameGlobal::sceneType, c.type);
    EXPECT_EQ(GameGlobal::gameState, Enums::GameState::play);
    engine.Step(0.02);
    EXPECT_EQ(engine.activeScene().name(), "LoadingScene");
  }
}

TEST_F(VRWarningTest, TheBackKeyInVrModeGoesToTheMenuWithTheLoadModeNormal) {
  Make(Enums::GameMode::vr);
  engine.Step(0.02);
  // The two frames inside PressBack are enough to handle the key and enter the loading scene, so
  // no further step follows.
  PressBack();
  EXPECT_EQ(GameGlobal::sceneName, "MainMenu");
  EXPECT_EQ(GameGlobal::sceneLoadMode, Enums::SceneLoadMode::normal);
  EXPECT_EQ(engine.activeScene().name(), "LoadingScene");
}

}  // namespace
