// The real loading screen with the VR runtime (fed by simulated sensors): every change of
// scene switches VR to match the load mode it was handed.
#include <gtest/gtest.h>

#include "content/SceneCatalog.h"
#include "content/scenes/PlaySession.h"
#include "engine/vr/HeadSensors.h"
#include "engine/vr/VrSystem.h"
#include "engine/vr/XR.h"
#include "game/core/GameGlobal.h"
#include "game/flow/SceneFlow.h"

using namespace engine;

namespace {

TEST(LoadingScene, SwitchesVrToMatchTheLoadMode) {
  content::PlaySession s({.fromSplash = true}, Enums::SceneType::quarrymark);
  s.engine.AddSystem<VrSystem>(std::make_unique<SimulatedHeadSensors>());
  content::CreateRunServices(s.engine);
  ASSERT_FALSE(XR::IsInitializationComplete());

  const struct {
    Enums::SceneLoadMode mode;
    const char* next;
    bool vrOn;
  } changes[] = {{Enums::SceneLoadMode::vr, SceneFlow::kVRWarning, true},
                 {Enums::SceneLoadMode::vr, SceneFlow::kVRWarning, true},  // already on: stays on
                 {Enums::SceneLoadMode::normal, SceneFlow::kMainMenu, false},
                 {Enums::SceneLoadMode::normal, SceneFlow::kVRWarning, false}};
  for (const auto& c : changes) {
    GameGlobal::sceneName = c.next;
    GameGlobal::sceneLoadMode = c.mode;
    s.engine.LoadScene(SceneFlow::kLoadingScene);
    ASSERT_TRUE(s.StepUntilScene(SceneFlow::kLoadingScene, 1));
    ASSERT_TRUE(s.StepUntilScene(c.next, 3)) << c.next;
    EXPECT_EQ(XR::IsInitializationComplete(), c.vrOn) << c.next;
    s.Step(10);
    EXPECT_EQ(XR::IsInitializationComplete(), c.vrOn) << "in " << c.next;
  }
}

}  // namespace
