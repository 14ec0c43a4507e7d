// The splash and the loading screens on a manual clock: the fade, the start-up load, the
// dots and the bar, the canvases by load mode and the hand-over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/Image.h"
#include "game/core/GameGlobal.h"
#include "game/flow/SceneFlow.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/SceneLoaderVR.h"
#include "game/vr/VrModeManager.h"
#include "game/flow/Splash.h"

using namespace engine;

namespace {

// GameGlobal keeps its values in statics that outlive a test, so they are put back before anything
// else. The engine and its settings store are new for each test, which is why the splash test can
// expect a start count of exactly 1.
struct FlowTest : ::testing::Test {
  FlowTest() {
    GameGlobal::RestoreStartValues();
    engine.AddSystem<RenderSystem>();
    engine.AddSystem<SettingsService>(std::make_unique<MemorySettingsStore>());
    // The builders are empty: a load by name succeeds and changes what scene() returns, but the
    // new scene runs no code of its own. A hand-over therefore stops at the loading scene instead
    // of going on by itself.
    for (const char* name : {SceneFlow::kLoadingScene, SceneFlow::kMainMenu, SceneFlow::kVRWarning}) {
      engine.RegisterScene(name, [](Scene&) {});
    }
  }
  std::string scene() { return engine.activeScene().name(); }
  Engine engine;
};

// ---- splash ----

struct SplashTest : FlowTest {
  // The logo has to exist before the splash, whose initialiser stores the pointer. The local
  // camera hides the member of the same name, hence this->camera.
  SplashTest() {
    GameObject* camera = GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    this->camera = camera->AddComponent<Camera>([](Camera& c) { c.fieldOfView = 75; });
    // A logo whose scene colour is fully opaque.
    logo = GameObject::Create("Logo")->AddComponent<Image>([](Image& i) { i.color = {1, 0.5f, 0.25f, 1}; });
    splash = GameObject::Create("Splash")->AddComponent<Splash>([&](Splash& s) { s.imgLogo = logo; });
  }
  Camera* camera;
  Image* logo;
  Splash* splash;
};

TEST_F(SplashTest, BeforeStartTheLogoStaysHiddenTheSettingsAreLoadedAndVrStaysAsItIs) {
  // 600 frames of a sixtieth are 10 s, twice the time from StartGame to the hand-over, so a splash
  // that ran without StartGame would have left by now.
  engine.StepFrames(600, 1.0 / 60);
  // The colour channels keep the values set in the fixture; only alpha went from 1 to 0.
  EXPECT_EQ(logo->color, vec4(1, 0.5f, 0.25f, 0));
  EXPECT_EQ(scene(), "Empty") << "without StartGame the app stays on the splash";
  // The count is 1 after 600 frames, so it is raised once per start and not per frame, and the
  // same number is in the saved preferences.
  EXPECT_EQ(GameGlobal::gameStartCounter, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("GameStartCounter"), 1);
  EXPECT_EQ(GameGlobal::levels.size(), 9u);
  EXPECT_EQ(Screen::sleepTimeout(), Screen::kNeverSleep);
  EXPECT_EQ(Screen::brightness(), 1.0f);
  // The VR runtime did not come up, so nothing was stopped and the camera kept its view.
  EXPECT_FALSE(splash->isInitialized);
  EXPECT_EQ(camera->fieldOfView, 75);
}

TEST_F(SplashTest, TheLogoFadesInHoldsFadesOutAndHandsOverToTheMenuAfterFiveSeconds) {
  engine.Step(0.1);
  splash->StartGame();
  float peak = 0;
  // A negative value means not handed over yet. If that never happens within the 70 steps, 7 s in
  // all, it stays -1 and fails the check against 5.0.
  double handedOverAt = -1;
  for (int i = 0; i < 70 && handedOverAt < 0; ++i) {
    engine.Step(0.1);
    // The scene has to be checked before the logo is read: logo is a raw pointer, and its object
    // is gone once the scene has changed.
    if (scene() == SceneFlow::kLoadingScene) {
      handedOverAt = 0.1 * (i + 1);  // the logo went with the splash scene
      break;
    }
    peak = std::max(peak, logo->color.a);
    EXPECT_GE(logo->color.a, 0);
    EXPECT_LE(logo->color.a, 1);
  }
  // Alpha is sampled only every 0.1 s, so an exact 1 needs a fade that ends clamped at full, not
  // one that merely comes near it.
  EXPECT_EQ(peak, 1);
  EXPECT_NEAR(handedOverAt, 5.0, 0.35);
  EXPECT_EQ(GameGlobal::sceneName, "MainMenu");
  EXPECT_EQ(GameGlobal::sceneLoadMode, Enums::SceneLoadMode::normal);
}

TEST_F(SplashTest, AFrameLongerThanTheFadeJumpsStraightToFull) {
  engine.Step(0.1);
  splash->StartGame();
  engine.Step(0.01);
  engine.Step(0.3);  // capped at a third of a second, still more than the rest of the fade
  engine.Step(0.3);
  engine.Step(0.3);
  engine.Step(0.3);
  engine.Step(0.3);
  // StartGame was 1.51 s ago: 0.01 plus five frames of 0.3. Alpha must be exactly 1, so the long
  // frames neither overshoot nor skip past the hold.
  EXPECT_EQ(logo->color.a, 1);
}

// ---- loading screen ----

struct LoaderTest : FlowTest {
  struct Bar {
    Slider* slider;
    Text* label;
  };
  Bar MakeBar(GameObject* canvas) {
    GameObject* o = GameObject::Create("Bar", canvas->transform());
    return {o->AddComponent<Slider>(), o->AddComponent<Text>()};
  }
  // The mode and the next scene are written to GameGlobal before the loader exists, as that is how
  // a hand-over passes them on. The objects are kept in the fixture's fields, so a second call
  // overwrites the pointers to the first set.
  SceneLoader* MakeLoader(Enums::SceneLoadMode mode, const std::string& next = "Next") {
    GameGlobal::sceneLoadMode = mode;
    GameGlobal::sceneName = next;
    flat = GameObject::Create("UICanvas");
    viewer = GameObject::Create("UICanvasVR");
    flatBar = MakeBar(flat);
    viewerBar = MakeBar(viewer);
    GameObject* o = GameObject::Create("SceneLoader");
    // The mode control sits on the loader's own object; no field of the loader is set to point to
    // it.
    manager = o->AddComponent<VrModeManager>();
    return o->AddComponent<SceneLoader>([&](SceneLoader& s) {
      s.uiCanvas = flat;
      s.sliderLoading = flatBar.slider;
      s.lblLoading = flatBar.label;
      s.uiCanvasVR = viewer;
      s.sliderLoadingVR = viewerBar.slider;
      s.lblLoadingVR = viewerBar.label;
    });
  }
  GameObject* flat = nullptr;
  GameObject* viewer = nullptr;
  VrModeManager* manager = nullptr;
  Bar flatBar{}, viewerBar{};
};

TEST_F(LoaderTest, TheLoadModePicksTheCanvas) {
  const struct {
    Enums::SceneLoadMode mode;
    bool flatShown, viewerShown, vrRequested;
  } cases[] = {{Enums::SceneLoadMode::normal, true, false, false}, {Enums::SceneLoadMode::vr, false, true, true}};
  for (const auto& c : cases) {
    MakeLoader(c.mode);
    engine.Step(0.02);
    EXPECT_EQ(flat->activeSelf(), c.flatShown);
    EXPECT_EQ(viewer->activeSelf(), c.viewerShown);
    EXPECT_EQ(SceneLoader::VrRequested(), c.vrRequested);
    // The VR mode control beside it is told to act on its own, the way the load mode says.
    EXPECT_TRUE(manager->startVrControl);
    EXPECT_EQ(manager->startVrActivate, c.vrRequested);
    EXPECT_EQ(flatBar.label->text, "Loading");
    // The old set is destroyed and a frame is run before the next case, because Find goes by name
    // and both cases call their loader the same. Two frames of 0.02 s per case also stay far below
    // the second the loader waits before loading.
    Destroy(flat);
    Destroy(viewer);
    Destroy(GameObject::Find("SceneLoader"));
    engine.Step(0.02);
  }
}

TEST_F(LoaderTest, DotsStepEachTimeMoreThanAFifthOfASecondHasGathered) {
  // Frames of uneven length and what the label reads after each; each run stays inside the
  // first second, before the next scene replaces the screen.
  struct Frame {
    double dt;
    const char* label;
  };
  // The gathered time goes back to zero at each step of the dots and does not keep the rest. In
  // the first run 0.3 gives one dot; with 0.1 carried over, the next 0.15 would make 0.25 and add
  // a second, but the label must stay. From zero, 0.15 + 0.07 = 0.22 adds it.
  const std::vector<std::vector<Frame>> runs = {
      {{0.1, "Loading"}, {0.1, "Loading"}, {0.1, "Loading ."},  // 0.2 gathered is not more than 0.2
       {0.15, "Loading ."}, {0.07, "Loading .."}, {0.1, "Loading .."}, {0.1, "Loading .."},
       {0.01, "Loading ..."}, {0.05, "Loading ..."}, {0.16, "Loading "}},  // no dots: the space stays
      {{0.3, "Loading ."}, {0.25, "Loading .."}, {0.26, "Loading ..."}, {0.05, "Loading ..."}, {0.21, "Loading "}},
  };
  for (const auto& run : runs) {
    // A new engine for each run starts the clock at zero. MakeLoader names no engine, so its
    // objects have to land in this newest one for e.Step to drive them.
    Engine e;
    e.AddSystem<RenderSystem>();
    MakeLoader(Enums::SceneLoadMode::normal);
    int frame = 0;
    for (const Frame& f : run) {
      e.Step(f.dt);
      EXPECT_EQ(flatBar.label->text, f.label) << "frame " << frame;
      // The viewer's canvas is hidden in this mode, yet its label must read the same: both labels
      // are written whichever canvas shows.
      EXPECT_EQ(viewerBar.label->text, f.label) << "frame " << frame;
      ++frame;
    }
  }
}

// Reads the bar after every frame's updates, for as long as the loading screen lives.
struct BarProbe : Behaviour {
  // Both belong to the test. The vector must outlive the probe, which adds a pair of time and bar
  // value per frame until it goes with the loading screen.
  Slider* bar = nullptr;
  std::vector<std::pair<double, float>>* seen = nullptr;
  void LateUpdate() override { seen->emplace_back(Time::time(), bar->value()); }
};

TEST_F(LoaderTest, TheBarWaitsASecondThenFollowsTheLoadUntilTheSceneIsReplaced) {
  MakeLoader(Enums::SceneLoadMode::vr);
  engine.RegisterScene("Next", [](Scene& s) { s.CreateGameObject("NextThing"); });
  std::vector<std::pair<double, float>> seen;
  GameObject::Create("Probe")->AddComponent<BarProbe>([&](BarProbe& p) {
    p.bar = viewerBar.slider;
    p.seen = &seen;
  });
  // The limit of 200 steps, 6 s, only keeps a load that never ends from hanging the test.
  for (int i = 0; i < 200 && scene() != "Next"; ++i) engine.Step(0.03);
  ASSERT_EQ(scene(), "Next");
  // With steps of 0.03 s the first frame past one second is at 1.02. The range of 1.04 to 1.12
  // lets the swap show at 1.05, 1.08 or 1.11, so the load may take only a few frames after the
  // wait.
  EXPECT_NEAR(engine.time().time, 1.08, 0.04);
  ASSERT_GE(seen.size(), 2u);
  for (const auto& [time, value] : seen) {
    if (time < 1.0) {
      EXPECT_EQ(value, 0) << "at " << time;
    }
  }
  // The probe dies with the screen, so its last entry is the value just before the swap. The bar
  // ends at 0.9 and is not seen at 1.
  EXPECT_EQ(seen.back().second, 0.9f) << "built, then it replaces the loading screen";
}

TEST_F(LoaderTest, ASceneThatCannotBeLoadedLeadsBackToTheMenuWithALogLine) {
  LogCapture log;
  MakeLoader(Enums::SceneLoadMode::vr, "NoSuchScene");
  // 40 frames of 0.05 s are 2 s, enough for the one second wait, the failed load and the way back.
  engine.StepFrames(40, 0.05);
  EXPECT_EQ(log.Count(LogLevel::Error, "could not load \"NoSuchScene\""), 1);
  EXPECT_EQ(GameGlobal::sceneName, "MainMenu");
  EXPECT_EQ(GameGlobal::sceneLoadMode, Enums::SceneLoadMode::normal);
  // The fallback goes through the loading scene again. Its builder here is empty, so no loader
  // carries on and the test stops there with MainMenu still waiting in sceneName.
  EXPECT_EQ(scene(), SceneFlow::kLoadingScene);
}

TEST_F(LoaderTest, TheSingleCanvasLoaderShowsTheSameDotsAndBar) {
  GameGlobal::sceneName = "Next";
  engine.RegisterScene("Next", [](Scene&) {});
  GameObject* o = GameObject::Create("Loader");
  auto* slider = o->AddComponent<Slider>();
  auto* label = o->AddComponent<Text>();
  o->AddComponent<SceneLoaderVR>([&](SceneLoaderVR& l) {
    l.sliderLoading = slider;
    l.lblLoading = label;
  });
  engine.Step(0.02);
  EXPECT_EQ(label->text, "Loading");
  // 0.32 s have passed after these frames: more than 0.2 s gathered once but not twice, so one
  // dot, and the bar is still in its first second.
  engine.StepFrames(3, 0.1);
  EXPECT_EQ(label->text, "Loading .");
  EXPECT_EQ(slider->value(), 0);
  // This brings the clock to 1.32 s, past the wait and the few frames of the load.
  engine.StepFrames(10, 0.1);
  EXPECT_EQ(scene(), "Next");
}

TEST_F(FlowTest, HandOverWritesTheNextSceneAndOpensTheLoadingScreen) {
  GameGlobal::gameMode = Enums::GameMode::normal;
  EXPECT_EQ(SceneFlow::LoadModeForGameMode(), Enums::SceneLoadMode::normal);
  GameGlobal::gameMode = Enums::GameMode::vr;
  EXPECT_EQ(SceneFlow::LoadModeForGameMode(), Enums::SceneLoadMode::vr);
  EXPECT_TRUE(SceneFlow::HandOver("VRWarning", Enums::SceneLoadMode::vr));
  EXPECT_EQ(GameGlobal::sceneName, "VRWarning");
  // HandOver writes the globals at once, while the scene is checked only after a frame in which
  // the load can take place.
  engine.Step(0.02);
  EXPECT_EQ(scene(), "LoadingScene");
}

}  // namespace
