/*
 * Draws small canvases into a 320 × 240 offscreen frame and counts pixels of a given colour to see
 * whether text and slider fills land where the layout puts them. The fixture adds the UI system to
 * a ready-made scene; a test builds a canvas and elements, asks for a frame, then inspects regions
 * of it. Clicks are tested without reading pixels. The remaining tests need no fixture and cover
 * fonts, texture sizes and the link between an element's local position and its anchored position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/render/OffscreenScene.h"

namespace engine {
namespace {

using testing::Near;

// The UI system is added to the scene's engine, so ui is only a borrowed pointer. Tests that read
// pixels first assert that the window has a graphics context.
class UiTest : public ::testing::Test {
 protected:
  UiTest() : scene(true, 320, 240) { ui = scene.engine.AddSystem<UISystem>(scene.render); }

  GameObject* Canvas(RenderMode mode) {
    GameObject* o = GameObject::Create("Canvas");
    o->AddComponent<RectTransform>([](RectTransform& r) { r.sizeDelta = {200, 100}; });
    // The type is qualified because inside this fixture the plain name means the helper function.
    o->AddComponent<engine::Canvas>([mode](engine::Canvas& c) { c.renderMode = mode; });
    return o;
  }
  GameObject* Element(GameObject* parent, const vec2& anchoredPosition, const vec2& size) {
    GameObject* o = GameObject::Create("Element", parent->transform());
    o->AddComponent<RectTransform>([&](RectTransform& r) {
      r.anchoredPosition = anchoredPosition;
      r.sizeDelta = size;
    });
    return o;
  }
  // Pixels in `rect` (inclusive) whose colour is near `color`.
  static int CountNear(const Texture& frame, const Rect& rect, const vec4& color) {
    // The rectangle has to lie within the frame. With a tolerance of 0.1, glyph edge pixels that
    // blend strongly with the background are not counted, so expected numbers stay well below the
    // full glyph area.
    int n = 0;
    for (int y = static_cast<int>(rect.min.y); y <= static_cast<int>(rect.max.y); ++y) {
      for (int x = static_cast<int>(rect.min.x); x <= static_cast<int>(rect.max.x); ++x) {
        if (Near(frame.GetPixel(x, y), color, 0.1f)) ++n;
      }
    }
    return n;
  }

  testing::OffscreenScene scene;
  UISystem* ui = nullptr;
};

TEST_F(UiTest, ScreenTextDrawsGlyphsOfItsColourInsideItsRectangleOnly) {
  ASSERT_TRUE(scene.window->hasContext());
  GameObject* canvas = Canvas(RenderMode::ScreenSpaceOverlay);
  // A 200 × 40 label centred on the 320 × 240 screen.
  Element(canvas, {0, 0}, {200, 40})->AddComponent<Text>([](Text& t) {
    t.text = "HELLO";
    t.color = {1, 1, 0, 1};
    t.fontSize = 32;
    t.alignment = TextAlignment::Center;
  });
  const Texture frame = scene.Frame();
  // Centred: (320 - 200) / 2 = 60 and (240 - 40) / 2 = 100. The bands checked for stray pixels
  // begin ten pixels away from this box.
  const Rect label{{60, 100}, {260, 140}};
  const int inside = CountNear(frame, label, {1, 1, 0, 1});
  // Glyphs cover part of the box, not all of it: letters, not a filled block.
  EXPECT_GT(inside, 200);
  // Half of the box is 4000 pixels; a solid rectangle in the text colour would exceed that.
  EXPECT_LT(inside, 200 * 40 / 2);
  EXPECT_EQ(CountNear(frame, {{0, 0}, {319, 90}}, {1, 1, 0, 1}), 0);
  EXPECT_EQ(CountNear(frame, {{0, 150}, {319, 239}}, {1, 1, 0, 1}), 0);
}

TEST_F(UiTest, EachLineOfATextGetsItsOwnRow) {
  ASSERT_TRUE(scene.window->hasContext());
  GameObject* canvas = Canvas(RenderMode::ScreenSpaceOverlay);
  // Two lines of 30 units in a 200 × 80 box centred on the screen (y 80..160).
  Element(canvas, {0, 0}, {200, 80})->AddComponent<Text>([](Text& t) {
    t.text = "GAME\nOVER";
    t.color = {1, 1, 1, 1};
    t.fontSize = 30;
    t.alignment = TextAlignment::Center;
  });
  const Texture frame = scene.Frame();
  // Bands that one centred line would leave empty.
  EXPECT_GT(CountNear(frame, {{60, 134}, {260, 152}}, {1, 1, 1, 1}), 100);  // upper line
  // Rows count upwards, so the second line has the smaller y. The two bands lie on either side of
  // the box's middle at 120.
  EXPECT_GT(CountNear(frame, {{60, 92}, {260, 106}}, {1, 1, 1, 1}), 100);   // lower line
}

TEST_F(UiTest, WorldTextIsDrawnInTheSceneWhereItStands) {
  ASSERT_TRUE(scene.window->hasContext());
  GameObject* canvas = Canvas(RenderMode::WorldSpace);
  // 200 × 100 units at 1 cm each: a 2 m × 1 m board 3 m ahead.
  canvas->transform()->SetPosition({0, 0, 3});
  canvas->transform()->SetLocalScale(vec3(0.01f));
  Element(canvas, {0, 0}, {200, 60})->AddComponent<Text>([](Text& t) {
    t.text = "WORLD";
    t.color = {0, 1, 1, 1};
    t.fontSize = 50;
    t.alignment = TextAlignment::Center;
  });
  const Texture frame = scene.Frame();
  // The board stands straight ahead, so its text appears around the middle of the frame at (160,
  // 120).
  EXPECT_GT(CountNear(frame, {{100, 90}, {220, 150}}, {0, 1, 1, 1}), 100);
  // Turned away, the board is not seen.
  scene.camera->transform()->SetEulerAngles({0, 180, 0});
  EXPECT_EQ(CountNear(scene.Frame(), {{0, 0}, {319, 239}}, {0, 1, 1, 1}), 0);
}

TEST_F(UiTest, SliderFillFollowsItsValue) {
  ASSERT_TRUE(scene.window->hasContext());
  GameObject* canvas = Canvas(RenderMode::ScreenSpaceOverlay);
  // A bar across the full width, 20 pixels high at the bottom.
  GameObject* bar = Element(canvas, {0, 0}, {0, 20});
  auto* barRect = bar->GetComponent<RectTransform>();
  // The anchors span the full width, so a width of 0 in the size means exactly the parent's width.
  // Both vertical anchors are at the bottom, and with the pivot there the 20 units grow upwards.
  barRect->anchorMin = {0, 0};
  barRect->anchorMax = {1, 0};
  barRect->pivot = {0, 0};
  GameObject* fill = Element(bar, {0, 0}, {0, 0});
  auto* fillRect = fill->GetComponent<RectTransform>();
  // The fill has no size of its own and takes its extent from the anchors within the bar, 20
  // pixels high.
  fillRect->anchorMin = {0, 0};
  fillRect->anchorMax = {1, 1};
  fill->AddComponent<Image>()->color = {1, 0, 1, 1};
  auto* slider = bar->AddComponent<Slider>();
  slider->fillRect = fillRect;
  const vec4 magenta{1, 0, 1, 1};
  for (float value : {0.25f, 0.75f, 1.5f}) {
    slider->SetValue(value);
    const Texture frame = scene.Frame();
    // 0.25 puts the edge at 80, so pixel 77 must be filled and 83 must not. 1.5 is held to 1,
    // which puts the edge at 320; then there is no pixel beyond it to test.
    const int edge = static_cast<int>(std::min(value, 1.0f) * 320);
    EXPECT_TRUE(Near(frame.GetPixel(edge - 3, 10), magenta)) << value;
    if (edge < 320) {
      EXPECT_FALSE(Near(frame.GetPixel(edge + 3, 10), magenta)) << value;
    }
  }
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  // NaN compares false with everything and can slip through a clamp. The slider has to keep its
  // previous value of 1.
  slider->SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(UiTest, ButtonCallsItsOperationWhenClickedInsideOnly) {
  GameObject* canvas = Canvas(RenderMode::ScreenSpaceOverlay);
  int clicks = 0;
  GameObject* element = Element(canvas, {0, 0}, {100, 50});
  element->AddComponent<Image>();
  auto* button = element->AddComponent<Button>();
  button->onClick = [&] { ++clicks; };
  scene.engine.Step(1.0 / 60);  // lays the canvas out
  // The element covers 110..210 × 95..145 on this screen. The result tells whether a button took
  // the click, so (20, 20) gives false.
  EXPECT_TRUE(ui->Click({160, 120}));
  EXPECT_FALSE(ui->Click({20, 20}));
  // The same point as the successful click, so only the disabled component can explain the
  // refusal.
  button->SetEnabled(false);
  EXPECT_FALSE(ui->Click({160, 120}));
  EXPECT_EQ(clicks, 1);
}

TEST(Font, MissingFontFileDrawsBoxesAndSaysSoOnce) {
  LogCapture log;
  // Clears the memory of messages already given, so the single error is counted even if an earlier
  // test has logged it.
  Log::ResetOnce();
  Font missing("/no/such/font.ttf");
  Font alsoMissing("");
  EXPECT_FALSE(missing.hasFace());
  EXPECT_EQ(log.Count(LogLevel::Error, "font"), 1);
  float pen = 0;
  // The call also moves the pen on. Without a face the glyph still needs a width and an advance,
  // so that the text takes up space.
  const GlyphQuad q = missing.Glyph('A', pen);
  EXPECT_GT(q.max.x - q.min.x, 0);
  EXPECT_GT(pen, 0);
  // Looks into the atlas itself: the substitute box must be opaque there, or the quad would draw
  // nothing.
  EXPECT_GT(missing.atlas()->GetPixel(5, missing.atlas()->height() - 5).a, 0.9f);
}

TEST(Font, DefaultFontIsFoundAndHasGlyphs) {
  auto font = Font::Default();
  EXPECT_TRUE(font->hasFace());
  EXPECT_GT(font->Width("Faunaria"), font->Width("F"));
}

TEST(Texture, AbsurdSizesMakeAnEmptyTextureWithALogLine) {
  LogCapture log;
  Texture zero(0, 10);
  // Ten thousand million pixels, about 40 GB at four bytes each. The size has to be refused before
  // memory is requested; each refusal logs its own line, hence 2.
  Texture huge(100000, 100000);
  EXPECT_TRUE(zero.empty());
  EXPECT_TRUE(huge.empty());
  EXPECT_EQ(log.Count(LogLevel::Warning, "refused"), 2);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(RectTransform, LocalPositionIsThePivotFromTheParentsPivotAndMovesTheElement) {
  Engine engine;
  Screen::SetSize(1920, 1080);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  GameObject* image = GameObject::Create("Phone", canvas->transform());
  // Anchors and pivot share the lower-left corner, so the anchored position is simply the distance
  // from the screen's corner. The local position is measured from the canvas centre (960, 540)
  // instead: (-810, -432).
  auto* rt = image->AddComponent<RectTransform>([](RectTransform& r) {
    r.anchorMin = r.anchorMax = r.pivot = vec2(0);
    r.sizeDelta = {200, 100};
    r.anchoredPosition = {150, 108};
  });
  // Anchored at the lower-left corner of the screen, whose centre is the canvas pivot.
  EXPECT_EQ(rt->localPosition(), vec3(150 - 960, 108 - 540, 0));
  const Rect before = rt->Compute(rt->ParentRect());
  EXPECT_EQ(before.min, vec2(150, 108));
  // Setting the local position has to write back into the anchored position, 108 - 30 = 78. If it
  // changed the transform alone, the next layout would return the element to its old place.
  rt->SetLocalPosition(rt->localPosition() - vec3(0, 30, 0));
  EXPECT_EQ(rt->anchoredPosition, vec2(150, 78));
  EXPECT_EQ(rt->Compute(rt->ParentRect()).min, vec2(150, 78));
}

}  // namespace
}  // namespace engine
