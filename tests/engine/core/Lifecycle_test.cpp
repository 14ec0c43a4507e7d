// Which engine-called steps run, in which order, as objects are created, activated,
// destroyed and carried across scene changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// These tests build small object trees, step the engine frame by frame and compare the exact list
// of lifecycle calls with the expected one. A Recorder appends "object.step" through this pointer,
// which the fixture aims at its own list in SetUp and clears in TearDown. Record does not check it
// for null, so a Recorder may only run its steps between those two. Each test's Engine is a local
// of the test body, so the calls made by its teardown still land in a living list. Take empties
// the list, so each comparison covers only what happened since the previous one.
std::vector<std::string>* g_calls = nullptr;

// An entry holds the owning object's name and the step, as in "a.Awake", so two Recorders on one
// object could not be told apart.
void Record(const Component& c, const char* step) { g_calls->push_back(c.name() + "." + step); }

class Recorder : public Behaviour {
 public:
  void Awake() override { Record(*this, "Awake"); }
  void OnEnable() override { Record(*this, "OnEnable"); }
  void Start() override { Record(*this, "Start"); }
  void FixedUpdate() override { Record(*this, "FixedUpdate"); }
  void Update() override { Record(*this, "Update"); }
  void LateUpdate() override { Record(*this, "LateUpdate"); }
  void OnDisable() override { Record(*this, "OnDisable"); }
  void OnDestroy() override { Record(*this, "OnDestroy"); }
  void OnApplicationQuit() override { Record(*this, "OnApplicationQuit"); }
};

// Spawns or destroys another object from inside its Update.
class Spawner : public Behaviour {
 public:
  bool spawn = false;
  GameObject* victim = nullptr;
  void Update() override {
    if (spawn) {
      // Cleared first, so one request makes one object however many frames follow.
      spawn = false;
      GameObject::Create("late")->AddComponent<Recorder>();
    }
    if (victim) {
      Destroy(victim);
      // Forgotten at once: the object is gone by the end of this frame, and the next Update would
      // otherwise pass a dangling pointer to Destroy.
      victim = nullptr;
    }
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls = &calls; }
  void TearDown() override { g_calls = nullptr; }
  // Returns the calls so far and empties the list; calling it without using the result discards
  // calls a test does not care about.
  std::vector<std::string> Take() {
    auto out = calls;
    calls.clear();
    return out;
  }
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, OrderOfCallsTable) {
  struct Case {
    const char* what;
    std::function<void(Engine&)> before;  // setup, then one frame of 0.02 s is stepped
    Calls duringSetup;
    Calls firstFrame;
  };
  // A first frame of 0.02 s holds exactly one fixed step, and Start comes before it.
  const Calls fullFrame = {"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"};
  // Activity decides whether Awake comes at all, while being enabled only decides OnEnable and
  // what follows. The function given to AddComponent runs before the component wakes, so disabling
  // there leaves just Awake; disabling after AddComponent returns comes too late and gives
  // OnEnable, then OnDisable.
  std::vector<Case> cases = {
      {"created active", [](Engine&) { GameObject::Create("a")->AddComponent<Recorder>(); },
       {"a.Awake", "a.OnEnable"}, fullFrame},
      {"created inactive",
       [](Engine&) {
         auto* o = GameObject::Create("a");
         o->SetActive(false);
         o->AddComponent<Recorder>();
       },
       {}, {}},
      {"created inactive then activated",
       [](Engine&) {
         auto* o = GameObject::Create("a");
         o->SetActive(false);
         o->AddComponent<Recorder>();
         o->SetActive(true);
       },
       {"a.Awake", "a.OnEnable"}, fullFrame},
      {"created disabled",
       [](Engine&) { GameObject::Create("a")->AddComponent<Recorder>([](Recorder& r) { r.SetEnabled(false); }); },
       {"a.Awake"}, {}},
      {"disabled after creation",
       [](Engine&) { GameObject::Create("a")->AddComponent<Recorder>()->SetEnabled(false); },
       {"a.Awake", "a.OnEnable", "a.OnDisable"}, {}},
      {"child of inactive parent",
       [](Engine&) {
         auto* p = GameObject::Create("p");
         p->SetActive(false);
         GameObject::Create("a", p->transform())->AddComponent<Recorder>();
       },
       {}, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();  // the previous case's engine teardown
    Engine engine;
    c.before(engine);
    EXPECT_EQ(Take(), c.duringSetup);
    engine.Step(0.02);
    EXPECT_EQ(Take(), c.firstFrame);
  }
}

TEST_F(LifecycleTest, CreatedDuringAFrameStartsNextFrame) {
  Engine engine;
  auto* spawner = GameObject::Create("s")->AddComponent<Spawner>();
  // Gets the spawner through its first frame with nothing requested; it is no Recorder, so it adds
  // nothing to the list.
  engine.Step(0.02);
  spawner->spawn = true;
  engine.Step(0.02);
  // Woken at once, but no steps of its own until it has started in the next frame.
  EXPECT_EQ(Take(), (Calls{"late.Awake", "late.OnEnable"}));
  engine.Step(0.02);
  EXPECT_EQ(Take(), (Calls{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedDuringAFrameFinishesTheFrameThenGoes) {
  Engine engine;
  auto* spawner = GameObject::Create("s")->AddComponent<Spawner>();
  GameObject* victim = GameObject::Create("v");
  victim->AddComponent<Recorder>();
  GameObject::Create("child", victim->transform())->AddComponent<Recorder>();
  // The raw pointer cannot tell whether its object still exists, so the handle is what gets asked
  // after the destruction.
  Handle<GameObject> victimHandle(victim);
  engine.Step(0.02);
  Take();
  spawner->victim = victim;
  engine.Step(0.02);
  // The spawner was created first, so its Update calls Destroy before v.Update has run, yet both
  // objects still finish Update and LateUpdate. Teardown then goes object by object, parent first:
  // v gets both of its steps before the child gets its first.
  EXPECT_EQ(Take(), (Calls{"v.FixedUpdate", "child.FixedUpdate", "v.Update", "child.Update", "v.LateUpdate",
                           "child.LateUpdate", "v.OnDisable", "v.OnDestroy", "child.OnDisable", "child.OnDestroy"}));
  EXPECT_FALSE(victimHandle);
  engine.Step(0.02);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, SwitchedOnLongAfterCreationStartsThenAndOnlyOnce) {
  Engine engine;
  auto* r = GameObject::Create("a")->AddComponent<Recorder>([](Recorder& r) { r.SetEnabled(false); });
  // Three frames pass while the component is awake but disabled, so its Start is still owed when
  // it is switched on.
  for (int i = 0; i < 3; ++i) engine.Step(0.02);
  Take();
  // Flickered before the next frame: one Start all the same.
  r->SetEnabled(true);
  r->SetEnabled(false);
  r->SetEnabled(true);
  engine.Step(0.02);
  EXPECT_EQ(Take(), (Calls{"a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                           "a.LateUpdate"}));
  // The same flicker after Start has run brings OnDisable and OnEnable again, but no second Start.
  r->SetEnabled(false);
  r->SetEnabled(true);
  engine.Step(0.02);
  EXPECT_EQ(Take(), (Calls{"a.OnDisable", "a.OnEnable", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivateAndReactivate) {
  Engine engine;
  auto* o = GameObject::Create("a");
  o->AddComponent<Recorder>();
  engine.Step(0.02);
  Take();
  // OnDisable is recorded before any further frame is stepped, so deactivation takes effect inside
  // the call.
  o->SetActive(false);
  EXPECT_EQ(Take(), (Calls{"a.OnDisable"}));
  engine.Step(0.02);
  EXPECT_TRUE(Take().empty());
  o->SetActive(true);
  engine.Step(0.02);
  // Awake and Start happen once in a lifetime.
  EXPECT_EQ(Take(), (Calls{"a.OnEnable", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, SceneChangeKeepsPersistentObjects) {
  Engine engine;
  engine.RegisterScene("one", [](Scene&) {
    auto* a = GameObject::Create("a");
    a->AddComponent<Recorder>();
  });
  engine.RegisterScene("two", [](Scene&) { GameObject::Create("b")->AddComponent<Recorder>(); });
  auto* keeper = GameObject::Create("keep");
  keeper->AddComponent<Recorder>();
  DontDestroyOnLoad(keeper);
  Take();

  // LoadScene only requests the change: the frame stepped next still runs in full for the objects
  // already there, and the builder runs after it.
  ASSERT_TRUE(engine.LoadScene("one"));
  engine.Step(0.02);
  // The builder's objects wake after it returns, at the end of the frame.
  EXPECT_EQ(Take(), (Calls{"keep.Start", "keep.FixedUpdate", "keep.Update", "keep.LateUpdate", "a.Awake",
                           "a.OnEnable"}));
  ASSERT_TRUE(engine.LoadScene("two"));
  engine.Step(0.02);
  // Scene "one" gets a whole frame, including a.Start, before it is replaced. Its object is
  // disabled and destroyed before b wakes, and keep gets neither OnDisable nor OnDestroy.
  EXPECT_EQ(Take(), (Calls{"a.Start", "keep.FixedUpdate", "a.FixedUpdate", "keep.Update", "a.Update", "keep.LateUpdate",
                           "a.LateUpdate", "a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable"}));
  EXPECT_EQ(engine.activeScene().name(), "two");
  EXPECT_NE(GameObject::Find("keep"), nullptr);
  EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(LifecycleTest, QuitCallsQuitStepBeforeDestruction) {
  Engine engine;
  GameObject::Create("a")->AddComponent<Recorder>();
  engine.Step(0.02);
  Take();
  engine.Quit();
  // All three steps are recorded by Quit itself, with no frame in between.
  EXPECT_EQ(Take(), (Calls{"a.OnApplicationQuit", "a.OnDisable", "a.OnDestroy"}));
  engine.Step(0.02);  // after quitting, frames do nothing
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
  Engine engine;
  GameObject::Create("a")->AddComponent<Recorder>();
  // Counting goes through Take, so each count covers only the frames since the last one.
  auto countFixed = [&] {
    int n = 0;
    for (const auto& c : Take()) n += c == "a.FixedUpdate";
    return n;
  };
  engine.Step(0.05);  // 2 steps (0.02, 0.04)
  EXPECT_EQ(countFixed(), 2);
  engine.Step(0.01);  // time 0.06: one more
  EXPECT_EQ(countFixed(), 1);
  // From 0.06 the capped frame brings game time to about 0.393, which covers the fixed steps from
  // 0.08 to 0.38: (0.38 - 0.06) / 0.02 = 16.
  engine.Step(5.0);  // capped at 1/3 s: 16 steps at most
  EXPECT_EQ(countFixed(), 16);
  Time::SetTimeScale(0);
  // At scale 0 game time stands still, so no fixed step falls due however long the frame is.
  engine.Step(0.1);
  EXPECT_EQ(countFixed(), 0);
}

TEST_F(LifecycleTest, ComponentAddedAndRemovedDuringIteration) {
  struct Adder : Behaviour {
    int frames = 0;
    void Update() override {
      // The count goes up before the test, so the Recorder is added in the first Update, while the
      // engine is walking its behaviours, and destroyed in the third.
      if (++frames == 1) gameObject()->AddComponent<Recorder>();
      if (frames == 3) Destroy(GetComponent<Recorder>());
    }
  };
  Engine engine;
  auto* o = GameObject::Create("a");
  o->AddComponent<Adder>();
  engine.Step(0.02);
  EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
  engine.Step(0.02);
  EXPECT_EQ(Take(), (Calls{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  engine.Step(0.02);
  // Destroyed from an Update that runs before its own, the Recorder still finishes the frame. Only
  // the component goes; its object stays, so o can still be used below.
  EXPECT_EQ(Take(), (Calls{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  engine.Step(0.02);
  EXPECT_TRUE(Take().empty());
}

// Switched off by one that steps before it, a behaviour misses the rest of that pass; switched
// on again, and with another destroyed before it, it keeps its place in the order, and the
// ones after the gap still answer to being switched off.
TEST_F(LifecycleTest, SwitchedOffMidPassIsSkippedAndTheOrderSurvivesItsReturn) {
  struct Switcher : Behaviour {
    Behaviour* target = nullptr;
    void Update() override {
      if (target) target->SetEnabled(false);
      target = nullptr;
    }
  };
  Engine engine;
  auto* switcher = GameObject::Create("s")->AddComponent<Switcher>();
  auto* a = GameObject::Create("a")->AddComponent<Recorder>();
  auto* b = GameObject::Create("b")->AddComponent<Recorder>();
  auto* c = GameObject::Create("c")->AddComponent<Recorder>();
  engine.Step(0.02);
  engine.Step(0.02);
  Take();
  switcher->target = b;
  engine.Step(0.02);
  // b had its FixedUpdate before the switcher's Update ran. OnDisable comes at once, ahead of
  // a.Update, and b is then missing from the rest of this Update pass and from LateUpdate.
  EXPECT_EQ(Take(), (Calls{"a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "b.OnDisable", "a.Update", "c.Update",
                           "a.LateUpdate", "c.LateUpdate"}));
  b->SetEnabled(true);
  Destroy(a->gameObject());
  // Lets b return and a be removed; the calls of this mixed frame are dropped so that the next one
  // shows the settled order.
  engine.Step(0.02);
  Take();
  engine.Step(0.02);
  // b runs ahead of c again, rather than at the end as a newcomer would.
  EXPECT_EQ(Take(), (Calls{"b.FixedUpdate", "c.FixedUpdate", "b.Update", "c.Update", "b.LateUpdate", "c.LateUpdate"}));
  c->SetEnabled(false);  // after the list closed the gap
  engine.Step(0.02);
  EXPECT_EQ(Take(), (Calls{"c.OnDisable", "b.FixedUpdate", "b.Update", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingTwiceAndDelayedDestroy) {
  Engine engine;
  auto* o = GameObject::Create("a");
  o->AddComponent<Recorder>();
  Handle<GameObject> h(o);
  Destroy(o, 1.0f);
  Destroy(o, 1.0f);
  // Three frames of 0.3 s make 0.9 s, short of the 1 s delay, and each is below the 1/3 s cap so
  // none is cut. The 0.2 s frame further down reaches 1.1 s and the object goes.
  engine.StepFrames(3, 0.3);
  EXPECT_TRUE(h);
  Take();
  engine.Step(0.2);
  EXPECT_FALSE(h);
  auto calls = Take();
  // Two requests fell due for the same object, but it is destroyed once.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.OnDestroy"), 1);
  Destroy(h.Get());  // already gone: a null pointer, harmless
}

}  // namespace
