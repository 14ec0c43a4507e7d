// Switching VR on and off per scene: the loading screen's flags, the game mode, the viewer's
// buttons, and a start that fails.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/vr/XR.h"
#include "game/vr/VrModeManager.h"
#include "tests/game/vr/VrWorld.h"

using namespace engine;
using vrtest::VrWorld;

namespace {

// Runs VrModeManager inside a VrWorld and checks how its two flags, the game mode and the present
// state of VR decide what it does. With startVrControl set it brings VR to the state
// startVrActivate asks for and then disables itself, or does nothing if VR is already there. With
// the flag clear the game mode decides: vr starts VR if needed and serves the viewer's buttons,
// normal stops it. Tests that need VR on call StartVr before adding the manager, and the game mode
// is set before the first frame.
VrModeManager* AddManager(bool startVrControl, bool startVrActivate) {
  return GameObject::Create("VrMode")->AddComponent<VrModeManager>([&](VrModeManager& m) {
    m.startVrControl = startVrControl;
    m.startVrActivate = startVrActivate;
  });
}

TEST(VrModeManager, LoadingScreenTurnsVrOnThenSwitchesItselfOffThreeSecondsLater) {
  VrWorld world;
  VrModeManager* manager = AddManager(true, true);
  world.Frames(1);
  // Says that the manager has asked for the switch, not that VR is up. The next check shows the
  // loader still at work.
  EXPECT_TRUE(manager->initialized());
  EXPECT_FALSE(XR::IsInitializationComplete()) << "the start takes some frames";
  world.Frames(VrLoader::kInitialiseFrames);
  ASSERT_TRUE(XR::IsInitializationComplete());
  EXPECT_TRUE(world.vr->deviceActive()) << "subsystems started";
  EXPECT_EQ(Screen::sleepTimeout(), Screen::kNeverSleep);
  // Seconds turns 2.9 into 145 frames and 0.2 into 10, so the two checks fall at 2.9 s and 3.1 s
  // after VR was seen up, on either side of the three-second wait.
  world.Seconds(2.9f);
  EXPECT_TRUE(manager->enabled());
  world.Seconds(0.2f);
  EXPECT_FALSE(manager->enabled());
  EXPECT_TRUE(XR::IsInitializationComplete()) << "VR stays on for the next scene";
}

TEST(VrModeManager, LoadingScreenTurningVrOffRestoresTheCameraAndSwitchesOffAtOnce) {
  VrWorld world;
  world.StartVr();
  // Aspect and field of view are both moved off their normal values, so that the restored 1920 /
  // 1080 and 60 can be told from values nobody touched.
  world.camera->SetAspect(0.5f);
  world.camera->fieldOfView = 90;
  VrModeManager* manager = AddManager(true, false);
  // One frame is enough, because stopping VR finishes at once while starting it is spread over
  // several frames.
  world.Frames(1);
  EXPECT_FALSE(XR::IsInitializationComplete());
  EXPECT_FALSE(world.vr->deviceActive());
  EXPECT_FALSE(manager->enabled());
  EXPECT_FLOAT_EQ(world.camera->aspect(), 1920.0f / 1080.0f);
  EXPECT_FLOAT_EQ(world.camera->fieldOfView, 60);
}

struct AlreadyCase {
  // Becomes part of the generated test name, so it must be unique and made of letters and digits.
  const char* name;
  bool vrOn;
  bool activate;
};

class AlreadyThere : public ::testing::TestWithParam<AlreadyCase> {};

TEST_P(AlreadyThere, TheLoadingScreenDoesNothingAndStaysEnabled) {
  VrWorld world;
  if (GetParam().vrOn) world.StartVr();
  VrModeManager* manager = AddManager(true, GetParam().activate);
  // Four seconds go past the three-second wait, so a manager that had begun a switch would have
  // disabled itself by now.
  world.Seconds(4);
  EXPECT_FALSE(manager->initialized());
  EXPECT_TRUE(manager->enabled());
  EXPECT_EQ(XR::IsInitializationComplete(), GetParam().vrOn);
}

INSTANTIATE_TEST_SUITE_P(Modes, AlreadyThere,
                         ::testing::Values(AlreadyCase{"VrWhileOn", true, true}, AlreadyCase{"NormalWhileOff", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VrModeManager, AFailedStartLeavesVrOffLogsNothingAndIsNotRetried) {
  VrWorld world(/*failInitialisation=*/true);
  // The start comes from the game mode here, as both flags passed to the manager are false.
  GameGlobal::gameMode = Enums::GameMode::vr;
  // Created before the manager so that messages from its very first frame are counted.
  LogCapture log;
  VrModeManager* manager = AddManager(false, false);
  world.Frames(VrLoader::kInitialiseFrames + 2);
  // Stays true after the failure. It marks that an attempt was made, which fits with no second one
  // following.
  EXPECT_TRUE(manager->initialized());
  EXPECT_FALSE(XR::IsInitializationComplete());
  EXPECT_EQ(XR::StartStatus().detail, VrStartDetail::FailedOnRequest);
  world.Seconds(4);
  EXPECT_EQ(XR::StartStatus().code, VrStartCode::Failed) << "no second start";
  EXPECT_TRUE(manager->enabled());
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
  // VR is off, so the viewer's buttons are not served.
  world.vr->Tap((world.vr->overlay().closeBox().min + world.vr->overlay().closeBox().max) / 2.0f);
  world.Frames(1);
  EXPECT_FALSE(world.engine.loadPending());
}

// Taps the viewer's buttons before the manager's first Update; looks at the outcome after it.
struct Seen {
  // Lives in the test and not in the component, because a scene change within the frame destroys
  // the Tapper.
  bool load = false, chooser = false;
};
// One frame can hold the tap, the manager's reaction and the scene change, so the result must be
// picked up in the middle of it. Start does the tapping and LateUpdate takes the picture before
// the pending load is carried out.
struct Tapper final : Behaviour {
  VrSystem* vr = nullptr;
  bool close = false, settings = false;
  Seen* seen = nullptr;  // outlives the scene
  void Start() override {
    const ViewerOverlay& o = vr->overlay();
    // The midpoint of the box, (min + max) / 2, hits the button whatever its size or place on the
    // screen.
    if (close) vr->Tap((o.closeBox().min + o.closeBox().max) / 2.0f);
    if (settings) vr->Tap((o.settingsBox().min + o.settingsBox().max) / 2.0f);
  }
  // Overwrites the picture on every frame, so the tests run exactly one.
  void LateUpdate() override {
    seen->load = Engine::Current()->loadPending();
    seen->chooser = vr->viewerChooserOpen();
  }
};

TEST(VrModeManager, InVrModeWithVrAlreadyOnTheButtonsAreServedFromTheFirstFrame) {
  VrWorld world;
  world.StartVr();
  GameGlobal::gameMode = Enums::GameMode::vr;
  Seen seen;
  GameObject::Create("Tapper")->AddComponent<Tapper>([&](Tapper& t) {
    t.vr = world.vr;
    t.settings = true;
    t.seen = &seen;
  });
  // VR is already on and the mode is vr, so there is nothing to switch and initialized() stays
  // false. The buttons must not depend on that flag.
  VrModeManager* manager = AddManager(false, false);
  world.Frames(1);
  EXPECT_FALSE(manager->initialized()) << "EnterVR was not called";
  EXPECT_TRUE(seen.chooser) << "the gear opens the viewer chooser";
  EXPECT_FALSE(seen.load);
}

TEST(VrModeManager, CloseAndSettingsInOneFrameGoBackToTheMenuThenOpenTheChooser) {
  VrWorld world;
  world.StartVr();
  GameGlobal::gameMode = Enums::GameMode::vr;
  // Play is set so that the change to start, made on the way back to the menu, can be seen.
  GameGlobal::gameState = Enums::GameState::play;
  Seen seen;
  GameObject::Create("Tapper")->AddComponent<Tapper>([&](Tapper& t) {
    t.vr = world.vr;
    // Both taps wait in the same frame. Serving the close button must not swallow the tap on the
    // gear.
    t.close = t.settings = true;
    t.seen = &seen;
  });
  AddManager(false, false);
  world.Frames(1);
  EXPECT_TRUE(seen.load);
  EXPECT_TRUE(seen.chooser);
  EXPECT_EQ(GameGlobal::sceneName, "VRWarning");
  // The load mode stays vr, in line with VR still running in the loading scene at the end.
  EXPECT_EQ(GameGlobal::sceneLoadMode, Enums::SceneLoadMode::vr);
  EXPECT_EQ(GameGlobal::gameState, Enums::GameState::start);
  EXPECT_EQ(world.engine.activeScene().name(), "LoadingScene");
  EXPECT_FALSE(world.vr->viewerChooserOpen()) << "the chooser does not outlive its scene";
  EXPECT_TRUE(XR::IsInitializationComplete()) << "VR carries over into the loading screen";
}

// The reverse of the start by game mode. initialized() turns true here as well, so it records that
// a switch took place and not that VR is on, and the manager disables itself within the same
// frame.
TEST(VrModeManager, NormalModeStopsAVrThatCameUpOn) {
  VrWorld world;
  world.StartVr();
  GameGlobal::gameMode = Enums::GameMode::normal;
  VrModeManager* manager = AddManager(false, false);
  world.Frames(1);
  EXPECT_TRUE(manager->initialized());
  EXPECT_FALSE(XR::IsInitializationComplete());
  EXPECT_FALSE(manager->enabled());
}

}  // namespace
