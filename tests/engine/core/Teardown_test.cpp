// Teardown and re-entrancy: objects made while a scene is torn down, children of dying
// objects, objects kept from inside a scene builder, quitting from inside a frame, and two
// engines alive at once. Most of these faults show as use-after-free under AddressSanitizer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Provokes object creation, reparenting and quitting from inside the engine's own teardown and
// frames, then checks that nothing is left over. Noted writes its steps to g_calls, and Hook runs
// whatever function a test has put in it, so a test can act at an exact point of the lifecycle.
// g_calls is a global object, not a pointer into a fixture, so steps recorded while an engine is
// being destroyed have somewhere to go. Called then searches it.
std::vector<std::string> g_calls;

class Noted : public Behaviour {
 public:
  void Awake() override { g_calls.push_back(name() + ".Awake"); }
  void Start() override { g_calls.push_back(name() + ".Start"); }
  void Update() override { g_calls.push_back(name() + ".Update"); }
  void OnDestroy() override { g_calls.push_back(name() + ".OnDestroy"); }
  void OnApplicationQuit() override { g_calls.push_back(name() + ".OnApplicationQuit"); }
};

// Runs `onDisable` / `onDestroy` from those steps.
class Hook : public Behaviour {
 public:
  std::function<void(Hook&)> onDisable;
  std::function<void(Hook&)> onDestroy;
  std::function<void(Hook&)> onUpdate;
  void Update() override {
    // Tests set only the functions they need, and calling an empty std::function throws.
    if (onUpdate) onUpdate(*this);
  }
  void OnDisable() override {
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override {
    if (onDestroy) onDestroy(*this);
  }
};

// Tells whether a step ran, not how often or in what order.
bool Called(const std::string& call) { return std::find(g_calls.begin(), g_calls.end(), call) != g_calls.end(); }

struct TeardownTest : ::testing::Test {
  // The list outlives each test, so it is emptied before the next one.
  TeardownTest() { g_calls.clear(); }
  LogCapture log;
};

void MakeNoted(Hook&) { GameObject::Create("made")->AddComponent<Noted>(); }

TEST_F(TeardownTest, ObjectsMadeWhileASceneIsTornDownAreTornDownWithIt) {
  struct Case {
    const char* what;
    // A pointer to member selects which of Hook's functions the case fills in, so one table covers
    // both OnDisable and OnDestroy.
    std::function<void(Hook&)> Hook::*step;
    std::function<void(Engine&)> tearDown;
  };
  const Case cases[] = {
      {"OnDestroy at a scene change", &Hook::onDestroy, [](Engine& e) { e.LoadScene("next"), e.Step(0.02); }},
      {"OnDisable at a scene change", &Hook::onDisable, [](Engine& e) { e.LoadScene("next"), e.Step(0.02); }},
      {"OnDestroy at quit", &Hook::onDestroy, [](Engine& e) { e.Quit(); }},
      {"OnDisable at quit", &Hook::onDisable, [](Engine& e) { e.Quit(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_calls.clear();
    Engine engine;
    engine.RegisterScene("next", [](Scene&) {});
    // Taken before the maker exists, so returning to this number means that both the maker and the
    // object it made have left.
    const int before = engine.behaviourCount();
    GameObject::Create("maker")->AddComponent<Hook>([&](Hook& h) { h.*c.step = MakeNoted; });
    engine.Step(0.02);
    c.tearDown(engine);
    // It woke and went in the same teardown; nothing of it is left in the frame's lists.
    EXPECT_TRUE(Called("made.Awake"));
    EXPECT_TRUE(Called("made.OnDestroy"));
    EXPECT_EQ(GameObject::Find("made"), nullptr);
    EXPECT_EQ(engine.behaviourCount(), before);
    engine.StepFrames(3, 0.02);
    EXPECT_FALSE(Called("made.Start"));
  }
}

TEST_F(TeardownTest, ObjectsMadeWhileTheEngineIsDestroyedGoToo) {
  {
    Engine engine;
    GameObject::Create("keeper")->AddComponent<Hook>([](Hook& h) { h.onDestroy = MakeNoted; });
    // Moves the object out of the scene, so its OnDestroy runs as the engine takes down the
    // persistent objects at the end of this block.
    DontDestroyOnLoad(GameObject::Find("keeper"));
    engine.Step(0.02);
  }
  EXPECT_TRUE(Called("made.Awake"));
  EXPECT_TRUE(Called("made.OnDestroy"));
}

TEST_F(TeardownTest, ATeardownThatKeepsMakingObjectsEnds) {
  struct Breeder : Behaviour {
    // Each destruction creates the next object, so a teardown that simply runs until nothing is
    // left would never end. Quit has to give up at some point and log that once.
    void OnDestroy() override { GameObject::Create("again")->AddComponent<Breeder>(); }
  };
  Engine engine;
  GameObject::Create("first")->AddComponent<Breeder>();
  engine.Step(0.02);
  engine.Quit();
  EXPECT_TRUE(engine.hasQuit());
  EXPECT_EQ(log.Count(LogLevel::Error, "kept making objects"), 1);
}

TEST_F(TeardownTest, ChildrenOfADyingObjectDieWithIt) {
  struct Case {
    const char* what;
    std::function<void(Hook&, GameObject* bystander)> onDestroy;
    // Only the bystander can survive. An object created under the dying one goes with it, which
    // leaves 1; if the bystander itself is moved there, 0 remain.
    size_t survivors;
  };
  const Case cases[] = {
      {"made under it", [](Hook& h, GameObject*) { GameObject::Create("new", h.transform())->AddComponent<Noted>(); },
       1},
      {"moved under it", [](Hook& h, GameObject* bystander) { bystander->transform()->SetParent(h.transform()); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_calls.clear();
    Engine engine;
    GameObject* bystander = GameObject::Create("bystander");
    bystander->AddComponent<Noted>();
    GameObject* dying = GameObject::Create("dying");
    // Captures by reference are enough here, because the object dies in the Step below, within the
    // same round of the loop.
    dying->AddComponent<Hook>([&](Hook& h) { h.onDestroy = [&](Hook& self) { c.onDestroy(self, bystander); }; });
    engine.Step(0.02);
    Destroy(dying);
    engine.Step(0.02);
    EXPECT_EQ(GameObject::Find("dying"), nullptr);
    EXPECT_EQ(engine.activeScene().objects().size(), c.survivors);
    // Frames that walk every transform and behaviour find nothing freed.
    engine.StepFrames(2, 0.02);
    // A survivor with a parent would be pointing at an object that has been destroyed.
    for (const auto& o : engine.activeScene().objects()) EXPECT_EQ(o->transform()->parent(), nullptr);
  }
}

TEST_F(TeardownTest, AComponentAddedToADyingObjectNeverWakes) {
  Engine engine;
  GameObject* dying = GameObject::Create("dying");
  dying->AddComponent<Hook>([](Hook& h) { h.onDestroy = [](Hook& self) { self.gameObject()->AddComponent<Noted>(); }; });
  engine.Step(0.02);
  const int before = engine.behaviourCount();
  Destroy(dying);
  engine.StepFrames(2, 0.02);
  EXPECT_FALSE(Called("dying.Awake"));
  // Exactly one less: the Hook has left, and the component added from its OnDestroy was never
  // counted.
  EXPECT_EQ(engine.behaviourCount(), before - 1);
}

TEST_F(TeardownTest, KeptFromInsideASceneBuilderStillWakes) {
  Engine engine;
  engine.RegisterScene("level", [](Scene&) {
    GameObject* keeper = GameObject::Create("keeper");
    keeper->AddComponent<Noted>();
    // The keeper leaves the scene before anything in the builder has woken, so the engine must
    // still wake it outside the scene it was made for.
    DontDestroyOnLoad(keeper);
    GameObject::Create("local")->AddComponent<Noted>();
  });
  engine.RegisterScene("other", [](Scene&) {});
  engine.LoadScene("level");
  engine.Step(0.02);
  EXPECT_TRUE(Called("keeper.Awake"));
  // The frame before only woke the objects at its end; Start and Update come in this one.
  engine.Step(0.02);
  EXPECT_TRUE(Called("keeper.Start"));
  EXPECT_TRUE(Called("keeper.Update"));
  engine.LoadScene("other");
  engine.StepFrames(2, 0.02);
  EXPECT_NE(GameObject::Find("keeper"), nullptr);
  EXPECT_EQ(GameObject::Find("local"), nullptr);
}

TEST_F(TeardownTest, QuitFromInsideAFrameEndsItFirst) {
  struct Quitter : Behaviour {
    Coroutine QuitLater() {
      // Puts the Quit at a point where the engine is resuming sequences, not inside
      // StartCoroutine.
      co_await NextFrame();
      Engine::Current()->Quit();
      g_calls.push_back("after-quit");
    }
  };
  struct Case {
    const char* what;
    std::function<void(GameObject*)> arm;
  };
  const Case cases[] = {
      {"from Update",
       [](GameObject* o) { o->AddComponent<Hook>([](Hook& h) { h.onUpdate = [](Hook&) { Engine::Current()->Quit(); }; }); }},
      {"from a timed sequence",
       [](GameObject* o) {
         auto* q = o->AddComponent<Quitter>();
         q->StartCoroutine(q->QuitLater());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_calls.clear();
    Engine engine;
    // Objects on both sides of the quitter mean that some behaviours have had their Update and
    // others are still to come when Quit is called from an Update.
    for (int i = 0; i < 4; ++i) GameObject::Create("before" + std::to_string(i))->AddComponent<Noted>();
    c.arm(GameObject::Create("quitter"));
    for (int i = 0; i < 4; ++i) GameObject::Create("after" + std::to_string(i))->AddComponent<Noted>();
    // The first frame quits; the others check that stepping an engine that has quit does no harm.
    engine.StepFrames(3, 0.02);
    EXPECT_TRUE(engine.hasQuit());
    EXPECT_TRUE(Called("after3.OnApplicationQuit"));
    EXPECT_TRUE(Called("after3.OnDestroy"));
    EXPECT_EQ(engine.behaviourCount(), 0);
  }
}

TEST_F(TeardownTest, SequencesRunOnTheEngineTheirBehaviourBelongsTo) {
  struct Ticker : Behaviour {
    int ticks = 0;
    Coroutine Tick() {
      for (;;) {
        co_await NextFrame();
        ++ticks;
      }
    }
  };
  Engine first;
  Ticker* ticker = GameObject::Create("ticker")->AddComponent<Ticker>();
  Engine second;  // now the most recent engine
  // The ticker was made while the first engine was the only one. If starting used the most recent
  // engine, the sequence would land on the second.
  ticker->StartCoroutine(ticker->Tick());
  EXPECT_EQ(first.coroutines().runningCount(), 1);
  EXPECT_EQ(second.coroutines().runningCount(), 0);
  first.StepFrames(2, 0.02);
  // Tick waits before it counts, so the start adds nothing and two frames give 2. Stepping the
  // other engine must leave that number alone.
  EXPECT_EQ(ticker->ticks, 2);
  second.StepFrames(2, 0.02);
  EXPECT_EQ(ticker->ticks, 2);
}

}  // namespace
