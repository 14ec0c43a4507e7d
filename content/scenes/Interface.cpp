/*
 * Assembles the basic interface objects: each function creates a game object, adds its components
 * and hands back the object, or the Text for a label, so the caller can go on adjusting it. A
 * label's parent can be a canvas or another element. Nothing is kept between calls.
 */
#include "content/scenes/Interface.h"

#include "content/MeshBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace content {

GameObject* CreateScreenCanvas(const std::string& name, Transform* parent) {
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<RectTransform>();
  // Laid out for 1280 × 720; the whole of that stays on screen at any window shape.
  o->AddComponent<CanvasScaler>()->referenceResolution = {1280, 720};
  o->AddComponent<Canvas>();
  return o;
}

GameObject* CreateWorldCanvas(const std::string& name, Transform* parent, const vec2& size, float metresPerUnit) {
  GameObject* o = GameObject::Create(name, parent);
  // The scale turns canvas units into metres: 420 by 80 units at 0.01 stand 4.2 by 0.8 m.
  o->transform()->SetLocalScale(vec3(metresPerUnit));
  o->AddComponent<RectTransform>()->sizeDelta = size;
  o->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  return o;
}

Text* CreateLabel(GameObject* parent, const std::string& name, const std::string& text, const vec2& anchor,
                  const vec2& position, const vec2& size, float fontSize, const vec4& colour, TextAlignment alignment) {
  GameObject* o = GameObject::Create(name, parent->transform());
  o->AddComponent<RectTransform>([&](RectTransform& r) {
    // With both anchors on one point the box doesn't stretch with its parent, so sizeDelta is its
    // full size.
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = position;
    r.sizeDelta = size;
  });
  return o->AddComponent<Text>([&](Text& t) {
    t.text = text;
    t.fontSize = fontSize;
    t.color = colour;
    t.alignment = alignment;
    // Inside its box with a margin, however long the text or small the box.
    t.padding = {fontSize * 0.3f, fontSize * 0.1f};
    t.shrinkToFit = true;
    // The floor for shrinking is half the asked size: a label of 52 goes no lower than 26.
    t.minFontSize = fontSize * 0.5f;
  });
}

GameObject* CreatePanel(const std::string& name, Transform* parent, const vec2& size, const vec4& colour) {
  MeshBuilder builder;
  // The colour is built into the mesh, and the material is given none. The plate is 4 cm thick, so
  // text laid on it has to stand a little in front.
  builder.Box(mat4(1), {size.x, size.y, 0.04f}, MeshBuilder::Solid(colour));
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<MeshFilter>()->mesh = builder.Build(name);
  o->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("LitFlat"));
  return o;
}

}  // namespace content
