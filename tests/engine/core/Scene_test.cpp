// Scene loading by name, in the background, and refused loads.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Loads scenes by their registered names and checks when old objects go and new ones can be found.
// LoadScene and LoadSceneAsync only leave a request; Step carries it out at the end of a frame, in
// one frame for the first and two for the second. The fixture registers the builders, Marker
// counts how many of its instances woke, and Loader follows a background load from a coroutine.
struct Marker : Behaviour {
  static inline int awakened = 0;
  void Awake() override { ++awakened; }
};

class Loader : public Behaviour {
 public:
  std::vector<float> progress;
  bool finished = false;
  Coroutine LoadInBackground(std::string name) {
    AsyncOperationPtr op = Engine::Current()->LoadSceneAsync(name);
    while (!op->isDone) {
      progress.push_back(op->progress);
      co_await NextFrame();
    }
    // The loop ends without recording the finished state, so the last value is added here.
    progress.push_back(op->progress);
    finished = true;
  }
};

struct SceneTest : ::testing::Test {
  SceneTest() {
    // The counter is static and would otherwise carry over from the test before.
    Marker::awakened = 0;
    engine.RegisterScene("Forest", [](Scene&) {
      auto* tree = GameObject::Create("Tree");
      tree->AddComponent<Marker>();
      GameObject::Create("Leaf", tree->transform());
    });
    engine.RegisterScene("Meadow", [](Scene&) { GameObject::Create("Grass"); });
  }
  Engine engine;
};

TEST_F(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrame) {
  GameObject::Create("Old");
  ASSERT_TRUE(engine.LoadScene("Forest"));
  EXPECT_NE(GameObject::Find("Old"), nullptr);  // nothing changes before the frame ends
  engine.Step(0.02);
  EXPECT_EQ(engine.activeScene().name(), "Forest");
  EXPECT_EQ(GameObject::Find("Old"), nullptr);
  ASSERT_NE(GameObject::Find("Tree"), nullptr);
  EXPECT_EQ(GameObject::Find("Tree")->transform()->Find("Leaf")->gameObject()->name(), "Leaf");
  EXPECT_EQ(Marker::awakened, 1);
}

TEST_F(SceneTest, BackgroundLoadReportsProgressThenReplaces) {
  auto* loader = GameObject::Create("Loader")->AddComponent<Loader>();
  // Without this the loader would go with the old scene, and its sequence would end before it saw
  // the load finish.
  DontDestroyOnLoad(loader->gameObject());
  loader->StartCoroutine(loader->LoadInBackground("Meadow"));
  // Progress is read once at the start (0), then in frame 1 (0), frame 2 (0.9, built) and frame 3
  // (1, in place), so 5 frames are enough.
  for (int i = 0; i < 5 && !loader->finished; ++i) engine.Step(0.02);
  ASSERT_TRUE(loader->finished);
  // Requested before frame 1, built at its end, in place at the end of frame 2.
  EXPECT_EQ(loader->progress, (std::vector<float>{0.0f, 0.0f, 0.9f, 1.0f}));
  EXPECT_EQ(engine.activeScene().name(), "Meadow");
  EXPECT_NE(GameObject::Find("Grass"), nullptr);
}

TEST_F(SceneTest, StagedSceneStaysOutOfSightUntilItReplaces) {
  auto op = engine.LoadSceneAsync("Forest");
  engine.Step(0.02);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_EQ(GameObject::Find("Tree"), nullptr);
  // The staged objects exist already but have not woken; that happens only when the scene replaces
  // the old one.
  EXPECT_EQ(Marker::awakened, 0);
  engine.Step(0.02);
  EXPECT_TRUE(op->isDone);
  EXPECT_FALSE(op->failed);
  EXPECT_NE(GameObject::Find("Tree"), nullptr);
}

TEST_F(SceneTest, UnknownNameIsLoggedAndChangesNothing) {
  LogCapture log;
  GameObject::Create("Stay");
  EXPECT_FALSE(engine.LoadScene("Nowhere"));
  auto op = engine.LoadSceneAsync("Nowhere");
  // A refused load is done and failed at once, so code that polls isDone doesn't wait forever.
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(op->failed);
  engine.Step(0.02);
  EXPECT_NE(GameObject::Find("Stay"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "\"Nowhere\" is unknown"), 2);
}

TEST_F(SceneTest, SecondLoadWhileOneIsPendingIsRefused) {
  LogCapture log;
  auto first = engine.LoadSceneAsync("Forest");
  EXPECT_FALSE(engine.LoadScene("Meadow"));
  auto second = engine.LoadSceneAsync("Meadow");
  EXPECT_TRUE(second->failed);
  // The two refused requests must not disturb the first, which needs both frames.
  engine.StepFrames(2, 0.02);
  EXPECT_TRUE(first->isDone);
  EXPECT_EQ(engine.activeScene().name(), "Forest");
  EXPECT_EQ(log.Count(LogLevel::Warning, "already loading"), 2);
  EXPECT_TRUE(engine.LoadScene("Meadow"));  // allowed again once done
}

TEST_F(SceneTest, FindSkipsInactiveAndFindObjectOfTypeSearchesPersistentToo) {
  auto* hidden = GameObject::Create("Hidden");
  hidden->SetActive(false);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  auto* kept = GameObject::Create("Kept");
  auto* marker = kept->AddComponent<Marker>();
  DontDestroyOnLoad(kept);
  engine.LoadScene("Meadow");
  engine.Step(0.02);
  // The marker's object isn't part of "Meadow"; it is found among the objects kept across loads.
  EXPECT_EQ(engine.FindObjectOfType<Marker>(), marker);
  kept->SetTag("Player");
  EXPECT_EQ(GameObject::FindWithTag("Player"), kept);
}

}  // namespace
