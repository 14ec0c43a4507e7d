// The mode selection in the viewer: its buttons stand still in the world and the gaze's own dot
// hides none of them, so turning the head onto a button lets the dwell press it (a canvas
// carried by the head would keep the gaze on its middle, where no button is).
#include <gtest/gtest.h>

#include "content/SceneCatalog.h"
#include "content/scenes/QuarrymarkSession.h"
#include "game/core/GameGlobal.h"

using namespace engine;

namespace {

TEST(VRWarningViewer, TurningTheHeadOntoAButtonPressesIt) {
  const struct {
    const char* button;
    const char* scene;
  } cases[] = {{"BtnQuarrymark", "PlayQuarrymark"}, {"BtnFaunaria", "PlayFaunaria"}, {"BtnBack", "MainMenu"}};
  for (const auto& c : cases) {
    content::QuarrymarkSession s({.fromSplash = true});
    ASSERT_TRUE(content::StartGame(s.engine, "VRWarning", Enums::GameMode::vr));
    // As a play scene in the viewer hands back to it.
    GameGlobal::sceneLoadMode = Enums::SceneLoadMode::vr;
    s.Step(2);
    ASSERT_EQ(s.engine.activeScene().name(), "VRWarning");
    ASSERT_TRUE(s.GazeAt(c.button, 3)) << c.button;
    EXPECT_EQ(GameGlobal::sceneName, c.scene) << c.button;
    EXPECT_EQ(s.engine.activeScene().name(), "LoadingScene") << c.button;
  }
}

}  // namespace
