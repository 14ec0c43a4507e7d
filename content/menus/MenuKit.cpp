/*
 * Builds the objects the menu screens are assembled from, each function hanging new objects on a
 * parent and returning the object or component the caller goes on to set up. Placement comes from
 * two helpers: CreateElement pins a rectangle of fixed size to a point, and CreateFill stretches
 * one over its parent. Images, buttons and progress bars add their components on top of these. The
 * canvas functions supply the roots, either on the screen or as a world-space plane under the
 * camera.
 */
#include "content/menus/MenuKit.h"

#include "content/menus/MenuArt.h"
#include "content/scenes/Interface.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GazePointer.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace content::menus {

GameObject* CreateMenuCamera(const vec4& background) {
  GameObject* o = GameObject::Create("Main Camera");
  o->SetTag("MainCamera");
  o->AddComponent<Camera>([&](Camera& c) {
    c.clearFlags = CameraClearFlags::SolidColor;
    c.backgroundColor = background;
    c.fieldOfView = 60;
  });
  return o;
}

GameObject* CreateScaledCanvas(const std::string& name) { return CreateScreenCanvas(name); }

// The canvas is a child of the camera, so it follows the head. Scaling turns units into metres: at
// the default 0.0035 a canvas 1280 units wide measures 4.48 m across.
GameObject* CreateViewerCanvas(const std::string& name, Transform* camera, const vec2& size, float distance, float metres) {
  GameObject* o = GameObject::Create(name, camera);
  o->transform()->SetLocalPosition({0, 0, distance});
  o->transform()->SetLocalScale(vec3(metres));
  o->AddComponent<RectTransform>()->sizeDelta = size;
  o->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  return o;
}

// At 0.0012 m a unit, the 10-unit dot is 12 mm wide, seen from 1.2 m.
void AddGazePointer(GameObject* camera) {
  // The dot sits nearer than any canvas so it is never hidden behind one.
  GameObject* canvas = CreateViewerCanvas("GazeDot", camera->transform(), {40, 40}, 1.2f, 0.0012f);
  canvas->GetComponent<Canvas>()->sortingOrder = 100;
  Image* dot = CreateImage(canvas, "Dot", {0.5f, 0.5f}, {0, 0}, {10, 10}, kWhite, DotTexture());
  camera->AddComponent<GazePointer>()->reticle = dot;
}

// Both anchors share one point, so sizeDelta is the full size and the element keeps it when the
// parent is resized.
GameObject* CreateElement(GameObject* parent, const std::string& name, const vec2& anchor, const vec2& position,
                          const vec2& size) {
  GameObject* o = GameObject::Create(name, parent->transform());
  o->AddComponent<RectTransform>([&](RectTransform& r) {
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = position;
    r.sizeDelta = size;
  });
  return o;
}

// With the anchors on opposite corners, sizeDelta is added to the parent's size, so zero matches
// the parent exactly and follows it when it changes.
GameObject* CreateFill(GameObject* parent, const std::string& name) {
  GameObject* o = GameObject::Create(name, parent->transform());
  o->AddComponent<RectTransform>([](RectTransform& r) {
    r.anchorMin = vec2(0);
    r.anchorMax = vec2(1);
    r.sizeDelta = vec2(0);
  });
  return o;
}

Image* CreateFillImage(GameObject* parent, const std::string& name, const vec4& colour, TexturePtr texture) {
  return CreateFill(parent, name)->AddComponent<Image>([&](Image& i) {
    i.color = colour;
    i.texture = std::move(texture);
  });
}

Image* CreateImage(GameObject* parent, const std::string& name, const vec2& anchor, const vec2& position, const vec2& size,
                   const vec4& colour, TexturePtr texture) {
  return CreateElement(parent, name, anchor, position, size)->AddComponent<Image>([&](Image& i) {
    i.color = colour;
    i.texture = std::move(texture);
  });
}

Text* CreateFittedLabel(GameObject* parent, const std::string& name, const std::string& text, const vec2& anchor,
                        const vec2& position, const vec2& size, float fontSize, const vec4& colour,
                        TextAlignment alignment) {
  Text* t = CreateLabel(parent, name, text, anchor, position, size, fontSize, colour, alignment);
  // Long texts wrap before they shrink.
  t->wrap = true;
  // The floor scales with the requested size: a label asked for at 30 can go down to 12.
  t->minFontSize = fontSize * 0.4f;
  return t;
}

Button* CreateButton(GameObject* parent, const std::string& name, const std::string& text, const vec2& anchor,
                     const vec2& position, const vec2& size, std::function<void()> onClick, const vec4& colour,
                     Text** caption) {
  GameObject* o = CreateElement(parent, name, anchor, position, size);
  o->AddComponent<Image>([&](Image& i) {
    i.color = colour;
    i.texture = ButtonTexture();
  });
  Button* button = o->AddComponent<Button>([&](Button& b) { b.onClick = std::move(onClick); });
  // The caption takes 45% of the button's height but at most 30: a button 50 high gets 22.5, one
  // 80 high would get 36 and is held at 30. It is a child of the plate with the same size, so it
  // moves with the button.
  Text* label = CreateFittedLabel(o, "Caption", text, {0.5f, 0.5f}, {0, 0}, size, std::min(size.y * 0.45f, 30.0f), kWhite);
  if (caption) *caption = label;
  return button;
}

Slider* CreateProgressBar(GameObject* parent, const std::string& name, const vec2& anchor, const vec2& position,
                          const vec2& size) {
  GameObject* track = CreateElement(parent, name, anchor, position, size);
  track->AddComponent<Image>()->color = {0.18f, 0.24f, 0.28f, 1};
  GameObject* fill = CreateFill(track, "Fill");
  fill->AddComponent<Image>()->color = {0.42f, 0.80f, 0.46f, 1};
  // The fill is a child of the track, so the slider sizes it within the track's bounds.
  auto* rect = fill->GetComponent<RectTransform>();
  return track->AddComponent<Slider>([&](Slider& s) {
    s.fillRect = rect;
    // fillRect is set first, so that the slider already has its fill when it is given the starting
    // value.
    s.SetValue(0);
  });
}

}  // namespace content::menus
