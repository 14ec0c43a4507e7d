// Buttons as a player uses them: the mouse, fingers, keys and gamepad on a screen canvas, a
// gaze on a world canvas; and the layout rules: canvas scaling and text that fits its box.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/GazePointer.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// Builds an engine with rendering, UI and scripted input on a 640 × 480 screen, plus one empty
// screen canvas. Tests add buttons, then feed events frame by frame. The pointers are borrowed:
// the engine and its systems hold the objects.
struct InteractionTest : ::testing::Test {
  InteractionTest() {
    Screen::SetSize(640, 480);
    // The inner call runs first, so the render system exists by the time the UI system is built on
    // it.
    ui = engine.AddSystem<UISystem>(engine.AddSystem<RenderSystem>());
    auto source = std::make_unique<ScriptedInputSource>();
    // Borrowed before the move; afterwards this is the only way for a test to push events.
    input = source.get();
    engine.AddSystem<InputSystem>(std::move(source));
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
  }
  // The handler keeps a reference to the caller's counter, so that variable has to live as long as
  // clicks can arrive. The size is in canvas units: 100 × 40 pixels on the screen canvas here, 1 m
  // × 0.4 m on the world canvas.
  Button* MakeButton(GameObject* parent, const vec2& position, int& clicks) {
    GameObject* o = GameObject::Create("Button", parent->transform());
    o->AddComponent<RectTransform>([&](RectTransform& r) {
      r.anchoredPosition = position;
      r.sizeDelta = {100, 40};
    });
    o->AddComponent<Image>();
    return o->AddComponent<Button>([&clicks](Button& b) { b.onClick = [&clicks] { ++clicks; }; });
  }
  // A 2 m × 1 m canvas 3 m ahead of the origin.
  GameObject* MakeWorldCanvas() {
    GameObject* world = GameObject::Create("World");
    world->transform()->SetPosition({0, 0, 3});
    world->transform()->SetLocalScale(vec3(0.01f));
    world->AddComponent<RectTransform>()->sizeDelta = {200, 100};
    world->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    return world;
  }
  // One event and one step, so a press and its release fall into separate frames and the state
  // between them can be checked.
  void Frame(const InputEvent& e) {
    input->Push(e);
    engine.Step(0.02);
  }
  void Frame() { engine.Step(0.02); }
  Engine engine;
  UISystem* ui = nullptr;
  ScriptedInputSource* input = nullptr;
  GameObject* canvas = nullptr;
};

// Screen centre (320, 240); the button spans 270..370 × 220..260.
TEST_F(InteractionTest, TheMouseHighlightsPressesAndClicksOnRelease) {
  int clicks = 0;
  Button* b = MakeButton(canvas, {0, 0}, clicks);
  // A step before the first event, so that the new button has been laid out when the pointer
  // arrives.
  Frame();
  Frame(InputEvent::MouseMotion({320, 240}, {0, 0}));
  EXPECT_EQ(b->state(), ButtonState::Highlighted);
  // Highlighting brightens: the red factor goes above 1 rather than merely reaching full colour.
  EXPECT_GT(b->tint().r, 1);
  Frame(InputEvent::MouseButton(0, true));
  EXPECT_EQ(b->state(), ButtonState::Pressed);
  EXPECT_EQ(clicks, 0);
  Frame(InputEvent::MouseButton(0, false));
  EXPECT_EQ(clicks, 1);
  // Pressed on it but released elsewhere: no click.
  Frame(InputEvent::MouseButton(0, true));
  Frame(InputEvent::MouseMotion({20, 20}, {0, 0}));
  // The mouse button is still held, but (20, 20) lies outside the button, so it no longer shows as
  // pressed.
  EXPECT_EQ(b->state(), ButtonState::Normal);
  Frame(InputEvent::MouseButton(0, false));
  EXPECT_EQ(clicks, 1);
  // A button that is not interactable reads as disabled and never clicks.
  b->interactable = false;
  // Brings the pointer back over the button. Otherwise the unchanged count would only show that
  // the click missed.
  Frame(InputEvent::MouseMotion({320, 240}, {0, 0}));
  Frame(InputEvent::MouseButton(0, true));
  Frame(InputEvent::MouseButton(0, false));
  EXPECT_EQ(b->state(), ButtonState::Disabled);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InteractionTest, AFingerClicksWhenLiftedOverTheButtonNotAfterSlidingOff) {
  int clicks = 0;
  MakeButton(canvas, {0, 0}, clicks);
  Frame();
  Frame(InputEvent::Finger(0, TouchPhase::Began, {320, 240}));
  // Lifted at (322, 241), two pixels across and one up from where it began. A small slip within
  // the button still clicks.
  Frame(InputEvent::Finger(0, TouchPhase::Ended, {322, 241}));
  EXPECT_EQ(clicks, 1);
  Frame(InputEvent::Finger(1, TouchPhase::Began, {320, 240}));
  // (500, 400) is outside 270..370 × 220..260. The place where the finger lifts decides, so the
  // count stays at 1.
  Frame(InputEvent::Finger(1, TouchPhase::Moved, {500, 400}));
  Frame(InputEvent::Finger(1, TouchPhase::Ended, {500, 400}));
  EXPECT_EQ(clicks, 1);
}

// The three buttons form an L: one on top, one straight below it, and one to the right of the
// lower one. Down and then right therefore visits them in turn, each step by a different device.
TEST_F(InteractionTest, KeysAndTheGamepadMoveTheSelectionAndPressIt) {
  int top = 0, bottom = 0, right = 0;
  Button* a = MakeButton(canvas, {0, 60}, top);
  Button* b = MakeButton(canvas, {0, -60}, bottom);
  Button* c = MakeButton(canvas, {200, -60}, right);
  Frame();
  Frame(InputEvent::Key(KeyCode::DownArrow, true));
  EXPECT_EQ(ui->selected(), a) << "the first press picks the top button";
  EXPECT_EQ(a->state(), ButtonState::Highlighted);
  // Every key, button and stick movement is undone before the next input, so each one counts as a
  // single fresh press.
  Frame(InputEvent::Key(KeyCode::DownArrow, false));
  Frame(InputEvent::Button(GamepadButton::DpadDown, true));
  EXPECT_EQ(ui->selected(), b);
  Frame(InputEvent::Button(GamepadButton::DpadDown, false));
  // A full tilt of the stick moves the selection one step, like a press to the right.
  Frame(InputEvent::Axis(GamepadAxis::LeftX, 1));
  EXPECT_EQ(ui->selected(), c);
  Frame(InputEvent::Axis(GamepadAxis::LeftX, 0));
  Frame(InputEvent::Button(GamepadButton::A, true));
  EXPECT_EQ(c->state(), ButtonState::Pressed);
  Frame(InputEvent::Button(GamepadButton::A, false));
  Frame(InputEvent::Key(KeyCode::Return, true));
  Frame(InputEvent::Key(KeyCode::Return, false));
  // One click from the gamepad's A and one from Return, both on the right-hand button.
  EXPECT_EQ(right, 2);
  EXPECT_EQ(top + bottom, 0);
}

TEST_F(InteractionTest, ADimmedScreenKeepsPointerAndSelectionOffTheButtonsBehindIt) {
  int behind = 0, onTop = 0;
  MakeButton(canvas, {0, 0}, behind);
  GameObject* dim = GameObject::Create("Dim", canvas->transform());
  // Anchors from 0 to 1 with no extra size stretch the element over the whole canvas, so it covers
  // the first button.
  dim->AddComponent<RectTransform>([](RectTransform& r) {
    r.anchorMin = vec2(0);
    r.anchorMax = vec2(1);
    r.sizeDelta = vec2(0);
  });
  dim->AddComponent<Image>()->blocksPointer = true;
  // Spans 270..370 × 120..160, clear of the click at (320, 240). That click therefore meets only
  // the dimming image, which has to swallow it.
  MakeButton(dim, {0, -100}, onTop);
  Frame();
  Frame(InputEvent::MouseMotion({320, 240}, {0, 0}));
  Frame(InputEvent::MouseButton(0, true));
  Frame(InputEvent::MouseButton(0, false));
  EXPECT_EQ(behind, 0);
  // The covered button stands higher on the screen than the one on top, so a selection that
  // ignored the dimming could land on it.
  Frame(InputEvent::Key(KeyCode::Tab, true));
  // Asserted rather than expected, because the next line dereferences it.
  ASSERT_NE(ui->selected(), nullptr);
  EXPECT_EQ(ui->selected()->gameObject()->transform()->parent()->gameObject(), dim);
  Frame(InputEvent::Key(KeyCode::Tab, false));
  Frame(InputEvent::Key(KeyCode::Return, true));
  Frame(InputEvent::Key(KeyCode::Return, false));
  EXPECT_EQ(onTop, 1);
  EXPECT_EQ(behind, 0);
}

TEST_F(InteractionTest, AGazeRestingOnAWorldButtonPressesItOncePerVisit) {
  // A world canvas ahead of the eye, with a button in its middle.
  GameObject* world = MakeWorldCanvas();
  int clicks = 0;
  Button* b = MakeButton(world, {0, 0}, clicks);
  GameObject* eye = GameObject::Create("Eye");
  auto* gaze = eye->AddComponent<GazePointer>();
  Frame();
  // With the frame before, 41 frames or 0.82 s: the button is highlighted but the dwell is not
  // over. The 20 frames further down bring it to 1.22 s, by which time it has pressed. Changing
  // the default dwell time can break these counts.
  engine.StepFrames(40, 0.02);
  EXPECT_EQ(gaze->gazed(), b);
  EXPECT_EQ(b->state(), ButtonState::Highlighted);
  EXPECT_EQ(clicks, 0);
  engine.StepFrames(20, 0.02);
  EXPECT_EQ(clicks, 1);
  // Two more seconds on the same button, longer than a whole dwell, must not press again.
  engine.StepFrames(100, 0.02);
  EXPECT_EQ(clicks, 1) << "one press per visit";
  // Looking away and back starts a new dwell.
  eye->transform()->SetRotation(math::Euler(0, 90, 0));
  engine.StepFrames(5, 0.02);
  EXPECT_EQ(gaze->gazed(), nullptr);
  // Progress drops to zero when the gaze leaves, so a half-finished dwell is not carried over to
  // the next visit.
  EXPECT_EQ(gaze->progress(), 0);
  // The identity rotation, w first: the eye looks along +z again, at the canvas.
  eye->transform()->SetRotation(quat(1, 0, 0, 0));
  engine.StepFrames(60, 0.02);
  EXPECT_EQ(clicks, 2);
  // Beyond its reach the canvas is not met.
  gaze->maxDistance = 2;
  // The canvas stands 3 m away and the reach is now 2 m, so nothing is gazed at although the
  // direction is right.
  engine.StepFrames(5, 0.02);
  EXPECT_EQ(gaze->gazed(), nullptr);
}

TEST_F(InteractionTest, TheGazesOwnReticleDoesNotHideWhatItPointsAt) {
  GameObject* world = MakeWorldCanvas();
  int clicks = 0;
  Button* b = MakeButton(world, {0, 0}, clicks);
  // The reticle on a small canvas of its own, a metre ahead of the eye and moving with it.
  GameObject* eye = GameObject::Create("Eye");
  GameObject* dotCanvas = GameObject::Create("Dot canvas", eye->transform());
  dotCanvas->transform()->SetLocalPosition({0, 0, 1});
  dotCanvas->transform()->SetLocalScale(vec3(0.001f));
  dotCanvas->AddComponent<RectTransform>()->sizeDelta = {40, 40};
  dotCanvas->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  GameObject* dot = GameObject::Create("Dot", dotCanvas->transform());
  // 10 units at a scale of 0.001 make a dot 1 cm wide, 1 m ahead on the line of sight. It is
  // nearer than the button at 3 m, so a search for the nearest element would stop at it unless the
  // gaze passes over its own reticle.
  dot->AddComponent<RectTransform>()->sizeDelta = {10, 10};
  auto* gaze = eye->AddComponent<GazePointer>([&](GazePointer& g) { g.reticle = dot->AddComponent<Image>(); });
  Frame();
  engine.StepFrames(60, 0.02);
  EXPECT_EQ(gaze->gazed(), b);
  EXPECT_EQ(clicks, 1);
}

TEST(CanvasScaler, ScaleKeepsTheReferenceBoxOnScreen) {
  CanvasScaler s;
  // Expected scales for the default 1280 × 720 reference. Expand takes the smaller ratio: 720 ×
  // 1280 gives min(0.5625, 1.78) = 0.5625. Matching uses the width ratio at 0 and the height ratio
  // at 1. At 0.5 the ratios 2 and 0.5 give 1, their geometric mean, where a plain average would
  // give 1.25. A screen without width falls back to 1.
  const struct {
    vec2 screen;
    ScreenMatchMode mode;
    float match, scale;
  } cases[] = {
      {{1280, 720}, ScreenMatchMode::Expand, 0, 1},       {{2560, 1440}, ScreenMatchMode::Expand, 0, 2},
      {{720, 1280}, ScreenMatchMode::Expand, 0, 0.5625f}, {{2560, 1080}, ScreenMatchMode::Expand, 0, 1.5f},
      {{640, 720}, ScreenMatchMode::MatchWidthOrHeight, 0, 0.5f}, {{640, 720}, ScreenMatchMode::MatchWidthOrHeight, 1, 1},
      {{2560, 360}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1},  {{0, 720}, ScreenMatchMode::Expand, 0, 1},
  };
  for (const auto& c : cases) {
    s.screenMatchMode = c.mode;
    s.matchWidthOrHeight = c.match;
    EXPECT_NEAR(s.ScaleFor(c.screen), c.scale, 1e-5) << c.screen.x << "x" << c.screen.y;
    if (c.mode == ScreenMatchMode::Expand && c.screen.x > 0) {
      // The screen size in canvas units must cover the reference on both axes: 720 × 1280 at
      // 0.5625 gives 1280 × 2275.6. The 0.01 allows for rounding.
      const vec2 units = c.screen / s.ScaleFor(c.screen);
      EXPECT_GE(units.x, 1280 - 0.01f);
      EXPECT_GE(units.y, 720 - 0.01f);
    }
  }
}

TEST(TextLayout, TextFitsItsBoxByWrappingOrShrinking) {
  const Font& font = *Font::Default();
  // The box widths are derived from the measured text, so the first cases do not depend on the
  // metrics of the font in use: one unit more fits, 20 units less does not.
  const float mission = TextLayout::Width(font, "MISSION COMPLETED", 28);
  const struct {
    const char* text;
    vec2 box;
    bool wrap, shrink;
    size_t lines;
    bool fits;
    bool smaller;
  } cases[] = {
      {"MISSION COMPLETED", {mission + 1, 40}, false, false, 1, true, false},
      {"MISSION COMPLETED", {mission - 20, 40}, false, false, 1, false, false},
      {"MISSION COMPLETED", {mission - 20, 40}, false, true, 1, true, true},
      {"MISSION COMPLETED", {mission - 20, 80}, true, false, 2, true, false},
      {"A B C D E F G H", {25, 400}, true, false, 8, true, false},
      {"ANTIDISESTABLISHMENT", {30, 34}, true, false, 1, false, false},  // a word too wide stays whole
      {"ANTIDISESTABLISHMENT", {30, 34}, true, true, 1, false, true},    // floored at the minimum size
      {"", {100, 40}, true, true, 1, true, false},
  };
  for (const auto& c : cases) {
    // The text asks for size 28 and may shrink to 10 at the least. Wrapping and shrinking are
    // switched separately in each case.
    const TextBlock block = TextLayout::LayOut(font, c.text, {28, c.box, c.wrap, c.shrink, 10});
    EXPECT_EQ(block.lines.size(), c.lines) << c.text << " in " << c.box.x;
    EXPECT_EQ(block.fits, c.fits) << c.text << " in " << c.box.x;
    EXPECT_EQ(block.fontSize < 28, c.smaller) << c.text << " in " << c.box.x;
    EXPECT_GE(block.fontSize, 10);
    // Only a block that claims to fit is held to the box width; a word that is too wide sticks
    // out.
    if (c.fits) {
      EXPECT_LE(block.size.x, c.box.x);
    }
  }
}

}  // namespace
}  // namespace engine
