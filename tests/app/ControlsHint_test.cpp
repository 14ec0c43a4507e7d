// The controls card of a desktop's first start: it waits for the main menu (the splash and the
// consent form stay clear), shows for a few seconds, and a later start does not show it.
#include <gtest/gtest.h>

#include "app/ControlsHint.h"
#include "engine/core/Engine.h"
#include "engine/store/MemorySettingsStore.h"
#include "game/flow/SceneFlow.h"

using namespace engine;

namespace {

TEST(ControlsHint, TheFirstStartShowsItOnceTheMenuOpensForAFewSeconds) {
  MemorySettingsStore store;
  for (const bool firstStart : {true, false}) {
    Engine engine;
    engine.RegisterScene("Splash", [](Scene& scene) { scene.CreateGameObject("World"); });
    engine.RegisterScene(SceneFlow::kMainMenu, [](Scene& scene) { scene.CreateGameObject("World"); });
    engine.LoadScene("Splash");
    engine.Step(0.02);
    app::ControlsHint* hint = app::ControlsHint::Create(store);
    engine.StepFrames(50, 0.02);
    EXPECT_FALSE(hint->shown()) << "over the splash";

    engine.LoadScene(SceneFlow::kMainMenu);
    engine.StepFrames(3, 0.02);
    EXPECT_EQ(hint->shown(), firstStart) << "in the menu, first start " << firstStart;
    engine.StepFrames(static_cast<int>(app::ControlsHint::kFirstStartSeconds / 0.02) + 5, 0.02);
    EXPECT_FALSE(hint->shown()) << "after its seconds";

    hint->Toggle();  // F1 still shows it on any start
    EXPECT_TRUE(hint->shown());
  }
}

}  // namespace
