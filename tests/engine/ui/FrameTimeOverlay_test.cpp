// The frame-time overlay: hidden at first, the key shows and hides it, it survives a scene
// change, and its text splits a frame the way it went (with or without a GPU figure).
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/FrameTimeOverlay.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

TEST(FrameTimeOverlay, TheKeyShowsAndHidesItAcrossScenes) {
  Screen::SetSize(640, 480);
  Engine engine;
  engine.AddSystem<UISystem>(engine.AddSystem<RenderSystem>());
  auto source = std::make_unique<ScriptedInputSource>();
  ScriptedInputSource* input = source.get();
  engine.AddSystem<InputSystem>(std::move(source));
  engine.RegisterScene("Other", [](Scene&) {});
  FrameTimeOverlay* overlay = FrameTimeOverlay::Create();
  const auto press = [&] {
    input->Push(InputEvent::Key(overlay->toggleKey, true));
    engine.Step(0.02);
    input->Push(InputEvent::Key(overlay->toggleKey, false));
    engine.Step(0.02);
  };
  engine.StepFrames(3, 0.02);
  EXPECT_FALSE(overlay->shown());
  press();
  EXPECT_TRUE(overlay->shown());
  engine.LoadScene("Other");
  engine.StepFrames(3, 0.02);
  ASSERT_TRUE(engine.FindObjectOfType<FrameTimeOverlay>(true)) << "gone with the scene";
  EXPECT_TRUE(overlay->shown());
  press();
  EXPECT_FALSE(overlay->shown());
}

TEST(FrameTimeOverlay, TheTextSplitsTheFrame) {
  const FrameTimings average{0.02f, 0.004f, 0.002f, 0.009f};
  const FrameTimings slowest{0.1f, 0.05f, 0.01f, 0.03f};
  EXPECT_EQ(FrameTimeOverlay::Describe(average, 0.0065f, slowest, 25),
            "50 fps  20.0 ms a frame (25 frames)\n"
            "update 4.0  physics 2.0  draw 9.0  present 5.0  gpu 6.5 ms\n"
            "slowest 100.0 ms: update 50.0  physics 10.0  draw 30.0  present 10.0");
  // No GPU figure, and parts that add up to more than the frame (clocks read apart).
  EXPECT_EQ(FrameTimeOverlay::Describe({0.01f, 0.008f, 0.004f, 0.001f}, -1, {}, 1),
            "100 fps  10.0 ms a frame (1 frames)\n"
            "update 8.0  physics 4.0  draw 1.0  present 0.0  gpu n/a\n"
            "slowest 0.0 ms: update 0.0  physics 0.0  draw 0.0  present 0.0");
}

}  // namespace
}  // namespace engine
