// Looking up the engine's services: answers are kept between lookups, so a service added
// later, a second engine, and services asked for while the engine is torn down must each
// still get the right answer (a kept answer must never outlive its service).
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct Early : EngineSystem {
  FramePhase phase() const override { return FramePhase::Input; }
};

// Runs `onDestroy` from its destructor, as a service that tidies up through another would.
struct Late : EngineSystem {
  FramePhase phase() const override { return FramePhase::Draw; }
  std::function<void()> onDestroy;
  ~Late() override {
    if (onDestroy) onDestroy();
  }
};

TEST(EngineSystems, AServiceAddedAfterALookupIsFound) {
  Engine engine;
  EXPECT_EQ(engine.GetSystem<Early>(), nullptr);
  Early* early = engine.AddSystem<Early>();
  EXPECT_EQ(engine.GetSystem<Early>(), early);
  EXPECT_EQ(engine.GetSystem<Early>(), early);  // the kept answer
  EXPECT_EQ(engine.GetSystem<Late>(), nullptr);
}

TEST(EngineSystems, EachEngineAnswersWithItsOwn) {
  Engine first;
  Early* mine = first.AddSystem<Early>();
  {
    Engine second;
    EXPECT_EQ(second.GetSystem<Early>(), nullptr);
    Early* theirs = second.AddSystem<Early>();
    EXPECT_EQ(second.GetSystem<Early>(), theirs);
    EXPECT_EQ(first.GetSystem<Early>(), mine);
  }
  EXPECT_EQ(first.GetSystem<Early>(), mine);
}

TEST(EngineSystems, WhileTornDownOnlyLivingServicesAreFound) {
  Early* early = nullptr;
  Early* earlySeen = nullptr;
  Late* lateSeen = reinterpret_cast<Late*>(1);
  {
    auto engine = std::make_unique<Engine>();
    early = engine->AddSystem<Early>();
    Late* late = engine->AddSystem<Late>();
    ASSERT_EQ(engine->GetSystem<Late>(), late);  // kept before teardown begins
    late->onDestroy = [&, e = engine.get()] {
      lateSeen = e->GetSystem<Late>();
      earlySeen = e->GetSystem<Early>();
    };
  }
  EXPECT_EQ(lateSeen, nullptr);  // the one being destroyed is gone already
  EXPECT_EQ(earlySeen, early);   // earlier services outlive later ones
}

}  // namespace
