// The game-wide state, the singleton base and the smart real-time clock.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "game/ads/AdvertisingManager.h"
#include "game/core/GameGlobal.h"
#include "game/core/MainManager.h"
#include "game/core/Pair.h"
#include "game/core/SingletonBehaviour.h"
#include "game/audio/AudioManager.h"
#include "game/hunt/InGameHUD.h"
#include "game/hunt/InGameManager.h"
#include "game/input/UIMobileJoystick.h"

using namespace engine;

namespace {

// ownSteps counts the runs of AwakeInstance, which a duplicate never reaches, so it tells how many
// trackers became the instance.
class Tracker : public SingletonBehaviour<Tracker> {
 public:
  static inline int ownSteps = 0;
  void AwakeInstance() override { ++ownSteps; }
};

// Asks for the tracker as it goes, as game code does in OnDestroy.
struct AsksOnDestroy : Behaviour {
  static inline int answered = 0;
  // Instance() makes a tracker when there is none, so asking here could leave a new object behind
  // in the middle of a teardown.
  void OnDestroy() override { answered += Tracker::Instance() != nullptr; }
};

// The counters and the advertising timer are static and carry over from test to test. The
// constructor clears them because later checks compare exact totals.
struct GameStateTest : ::testing::Test {
  GameStateTest() {
    Tracker::ownSteps = 0;
    AsksOnDestroy::answered = 0;
    GameGlobal::RestoreStartValues();
    AdvertisingManager::timeElapsedSinceLastAds = 0;
  }
  Engine engine;
};

TEST_F(GameStateTest, StartValues) {
  EXPECT_EQ(GameGlobal::sceneName, "PlayQuarrymark");
  EXPECT_EQ(GameGlobal::sceneLoadMode, Enums::SceneLoadMode::vr);
  EXPECT_EQ(GameGlobal::gameState, Enums::GameState::start);
  // There are eight entries before the settings are loaded; StoredSettings::Load leaves nine.
  EXPECT_EQ(GameGlobal::levels, (std::vector<int32_t>{1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(GameGlobal::health, 100);
  EXPECT_EQ(GameGlobal::scoreMax, 50);
  // These two checks pin the numbering, so a value inserted earlier in either enum is noticed.
  EXPECT_EQ(static_cast<int32_t>(Enums::GameState::missionCompleted), 8);
  EXPECT_EQ(static_cast<int32_t>(Enums::AnimalStates::none), 8);
  // Same order, so a load mode can be taken straight from the game mode.
  EXPECT_EQ(static_cast<int32_t>(Enums::GameMode::normal), static_cast<int32_t>(Enums::SceneLoadMode::normal));
}

TEST_F(GameStateTest, GameLevelSurvivesSceneChanges) {
  // Loading the same scene twice covers a restart of a level as well as the first entry into it.
  engine.RegisterScene("PlayQuarrymark", [](Scene&) {});
  GameGlobal::gameLevel = 3;
  engine.LoadScene("PlayQuarrymark");
  engine.Step(0.02);
  engine.LoadScene("PlayQuarrymark");
  engine.Step(0.02);
  EXPECT_EQ(GameGlobal::gameLevel, 3);
}

TEST_F(GameStateTest, PausedBelowOneTenth) {
  struct Case {
    float scale;
    bool paused;
  };
  // The limit itself is not paused: 0.1f still counts as running and 0.099f does not.
  for (const Case c : {Case{1, false}, Case{0.1f, false}, Case{0.099f, true}, Case{0, true}}) {
    Time::SetTimeScale(c.scale);
    EXPECT_EQ(GameGlobal::IsGamePaused(), c.paused) << c.scale;
  }
}

TEST_F(GameStateTest, SmartRealTimeStaysExactAfterALongUptime) {
  // 16777216 is 2 to the power of 24, from where neighbouring floats lie 2 apart. A clock kept in
  // a float would lose the 0.01 s step below altogether.
  engine.manualClock()->Advance(16777216.5);  // 194 days up
  // This empty step takes in the long jump before MainManager exists, leaving only the 0.01 s step
  // to be measured.
  engine.Step(0);
  GameObject::Create("MainManager")->AddComponent<MainManager>();
  Time::SetTimeScale(0);
  engine.Step(0.01);
  EXPECT_NEAR(MainManager::SmartRealTime(), 0.01f, 1e-6f);
}

TEST_F(GameStateTest, SmartRealTimeKeepsRunningWhilePaused) {
  GameObject::Create("MainManager")->AddComponent<MainManager>();
  engine.Step(0.02);
  // Not paused: the scaled frame step, however long the frame took.
  Time::SetTimeScale(0.5f);
  // 0.3 s at half speed gives 0.15, which is above 0.1 and so shows that the cap does not apply
  // while the game runs.
  engine.Step(0.3);
  EXPECT_FLOAT_EQ(MainManager::SmartRealTime(), 0.15f);
  // Paused: the real interval, capped at 0.1.
  Time::SetTimeScale(0);
  engine.Step(0.5);
  EXPECT_FLOAT_EQ(MainManager::SmartRealTime(), 0.1f);
  // An interval below the cap passes unchanged. The value drops from 0.1 to 0.04 because it is the
  // length of the last frame and not a running total.
  engine.Step(0.04);
  EXPECT_NEAR(MainManager::SmartRealTime(), 0.04f, 1e-5f);
  // The advertising timer adds up the smart interval of each frame, paused ones included: 0.31 in
  // all.
  EXPECT_NEAR(AdvertisingManager::timeElapsedSinceLastAds, 0.02f + 0.15f + 0.1f + 0.04f, 1e-5f);
}

TEST_F(GameStateTest, MainManagerSurvivesSceneChanges) {
  // The next scene is empty, so a MainManager found after the change can only be the one created
  // here.
  engine.RegisterScene("Next", [](Scene&) {});
  GameObject::Create("MainManager")->AddComponent<MainManager>();
  engine.LoadScene("Next");
  engine.Step(0.02);
  EXPECT_NE(engine.FindObjectOfType<MainManager>(), nullptr);
}

TEST_F(GameStateTest, SingletonLookupCreationAndQuit) {
  // This already holds before the first tracker is made, so it means that there is no instance
  // now, not that one has been destroyed.
  EXPECT_TRUE(Tracker::IsDestroyed());
  Tracker* first = Tracker::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "Tracker");
  EXPECT_EQ(Tracker::Instance(), first);
  EXPECT_FALSE(Tracker::IsDestroyed());

  // A second one removes itself, leaving its object.
  auto* other = GameObject::Create("other");
  other->AddComponent<Tracker>();
  // The duplicate's removal is checked only after a frame has run.
  engine.Step(0.02);
  EXPECT_EQ(other->GetComponent<Tracker>(), nullptr);
  EXPECT_EQ(Tracker::Instance(), first);

  engine.Quit();
  EXPECT_TRUE(Tracker::IsDestroyed());
}

TEST_F(GameStateTest, ASecondSingletonRemovesItselfAndSkipsItsOwnCreationStep) {
  Tracker* first = GameObject::Create("first")->AddComponent<Tracker>();
  GameObject* other = GameObject::Create("other");
  other->AddComponent<Tracker>();
  engine.Step(0.02);
  // Two components were added but only one ran AwakeInstance, so set-up placed there is not
  // repeated by a duplicate.
  EXPECT_EQ(Tracker::ownSteps, 1);
  EXPECT_EQ(other->GetComponent<Tracker>(), nullptr);
  EXPECT_NE(GameObject::Find("other"), nullptr);
  EXPECT_EQ(Tracker::Instance(), first);
}

TEST_F(GameStateTest, TheGamesSingletonsRemoveTheirDuplicates) {
  // The type name only labels failures. The two functions hide the differing component types
  // behind Behaviour, so one loop can serve the whole table.
  struct Case {
    const char* type;
    std::function<Behaviour*(GameObject*)> add;
    std::function<Behaviour*()> instance;
  };
  const Case cases[] = {
      {"AudioManager", [](GameObject* o) { return o->AddComponent<AudioManager>(); }, [] { return AudioManager::Instance(); }},
      {"InGameHUD", [](GameObject* o) { return o->AddComponent<InGameHUD>(); }, [] { return InGameHUD::Instance(); }},
      {"InGameManager", [](GameObject* o) { return o->AddComponent<InGameManager>(); },
       [] { return InGameManager::Instance(); }},
      {"UIMobileJoystick", [](GameObject* o) { return o->AddComponent<UIMobileJoystick>(); },
       [] { return UIMobileJoystick::Instance(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Behaviour* first = c.add(GameObject::Create("first"));
    GameObject* second = GameObject::Create("second");
    c.add(second);
    engine.Step(0.02);
    EXPECT_EQ(c.instance(), first);
    std::vector<Behaviour*> left;
    // Asking for Behaviour matches components of whatever derived type, so this also notices a
    // helper component that the duplicate might have left on the object.
    second->GetComponents(left);
    EXPECT_TRUE(left.empty());
  }
}

TEST_F(GameStateTest, SingletonsMakeNothingWhileTheGameEnds) {
  engine.RegisterScene("next", [](Scene&) {});
  // The scene change has to come first, because after Quit Instance() returns null and the second
  // round could not get its tracker.
  for (const bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "scene change");
    Tracker* tracker = Tracker::Instance();
    GameObject::Create("asker")->AddComponent<AsksOnDestroy>();
    engine.Step(0.02);
    if (quit) {
      engine.Quit();  // clears the instance, then tears down
    } else {
      // With the tracker gone first, the asker's OnDestroy runs during the scene change with no
      // instance to find, which is when a new one might be made.
      Destroy(tracker->gameObject());  // gone before the scene is
      engine.Step(0.02);
      engine.LoadScene("next");
      engine.Step(0.02);
    }
    EXPECT_EQ(Tracker::ownSteps, 1);  // no second tracker was made for the asker
    EXPECT_TRUE(Tracker::IsDestroyed());
    // The next round makes a tracker of its own and again expects a count of exactly 1.
    Tracker::ownSteps = 0;
  }
  EXPECT_EQ(Tracker::Instance(), nullptr);  // after quitting
}

TEST_F(GameStateTest, SingletonFindsAnExistingComponentFirst) {
  // The object is deliberately not called "Tracker", so the lookup cannot succeed by the object's
  // name.
  auto* placed = GameObject::Create("Placed");
  Tracker* t = placed->AddComponent<Tracker>();
  EXPECT_EQ(Tracker::Instance(), t);
  // Destroying the whole object, and not just the component, must also clear the instance.
  Destroy(placed);
  engine.Step(0.02);
  EXPECT_TRUE(Tracker::IsDestroyed());
}

TEST(Pair, HoldsTwoValues) {
  Pair<std::string, float> p("music", 0.7f);
  EXPECT_EQ(p.First, "music");
  p.Second = 0.5f;
  EXPECT_FLOAT_EQ(p.Second, 0.5f);
  // A default-made pair must set its members to zero; plain ints left unset would hold
  // indeterminate values.
  Pair<int, int> empty;
  EXPECT_EQ(empty.First, 0);
}

}  // namespace
