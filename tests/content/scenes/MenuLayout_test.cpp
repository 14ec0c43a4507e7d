// Every label of the menu screens keeps inside its box and on screen, at every window shape
// from a portrait phone to 21:9.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/QuarrymarkSession.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "game/core/GameGlobal.h"

using namespace engine;

namespace {

TEST(MenuLayout, LabelsFitTheirBoxesAndTheScreenAtEveryWindowShape) {
  const vec2 shapes[] = {{720, 1280}, {1080, 1920}, {1280, 720}, {1024, 768}, {1920, 1080}, {2560, 1080}, {3440, 1440}};
  const struct {
    // VRWarning is listed twice with only gameMode differing, so that both forms of that screen
    // are measured.
    const char* scene;
    Enums::SceneLoadMode mode;
    Enums::GameMode gameMode;
  } screens[] = {{"Splash", Enums::SceneLoadMode::normal, Enums::GameMode::vr},
                 {"LoadingScene", Enums::SceneLoadMode::normal, Enums::GameMode::vr},
                 {"MainMenu", Enums::SceneLoadMode::normal, Enums::GameMode::vr},
                 {"VRWarning", Enums::SceneLoadMode::normal, Enums::GameMode::vr},
                 {"VRWarning", Enums::SceneLoadMode::normal, Enums::GameMode::normal}};
  content::QuarrymarkSession s({.fromSplash = true});
  const Font& font = *Font::Default();
  for (const auto& screen : screens) {
    // The globals are set before the load so that the scene starts up with them. The loading
    // screen goes on to whatever sceneName holds, so that needs a valid name too.
    GameGlobal::sceneLoadMode = screen.mode;
    GameGlobal::gameMode = screen.gameMode;
    GameGlobal::sceneName = "MainMenu";
    s.engine.LoadScene(screen.scene);
    s.Step(2);
    for (const vec2& shape : shapes) {
      // No frame is stepped after the size changes; the boxes below are computed on demand from
      // their parents, so they already follow the new shape.
      Screen::SetSize(static_cast<int>(shape.x), static_cast<int>(shape.y));
      std::vector<Text*> labels = s.engine.FindObjectsOfType<Text>(true);
      // Panels that open later (settings, prompts) count too.
      int checked = 0;
      for (Text* text : labels) {
        // Empty labels have nothing to lay out, and labels belonging to another scene are not this
        // screen's concern.
        if (text->text.empty() || text->gameObject()->scene() != &s.engine.activeScene()) continue;
        const auto* rect = text->GetComponent<RectTransform>();
        const Canvas* canvas = text->GetComponentInParent<Canvas>();
        ASSERT_TRUE(rect && canvas) << text->text;
        const Rect box = rect->Compute(rect->ParentRect());
        const std::string where = std::string(screen.scene) + " at " + std::to_string(int(shape.x)) + "x" +
                                  std::to_string(int(shape.y)) + ": \"" + text->text + "\"";
        EXPECT_TRUE(text->Layout(font, box.size()).fits) << where;
        const Rect area = canvas->rect();
        // Half a unit of slack absorbs rounding: with the canvas edge at 0, a box starting at -0.4
        // passes and one at -0.6 fails.
        EXPECT_GE(box.min.x, area.min.x - 0.5f) << where;
        EXPECT_GE(box.min.y, area.min.y - 0.5f) << where;
        EXPECT_LE(box.max.x, area.max.x + 0.5f) << where;
        EXPECT_LE(box.max.y, area.max.y + 0.5f) << where;
        ++checked;
      }
      // Fails if the filter above skipped nearly everything, which would otherwise pass unnoticed.
      EXPECT_GT(checked, 1) << screen.scene;
    }
    // The size is static state, so without this the next screen would load at 3440x1440, the last
    // shape tried.
    Screen::SetSize(1280, 720);
  }
}

}  // namespace
