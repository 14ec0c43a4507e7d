/*
 * Stateless queries on the live scene, which the pilots repeat each frame instead of keeping
 * pointers. Shown is the common filter: the name searches go through it, and FindButton adds the
 * button's own enabled and interactable checks. A missing object, component or camera gives null,
 * an empty string or the origin.
 */
#include "game/autoplay/PilotSight.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using engine::GameObject;

namespace PilotSight {

std::string SceneName() {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine || engine->loadPending()) return {};
  return engine->activeScene().name();
}

bool Shown(const GameObject* object) { return object && object->activeInHierarchy() && !object->isDestroying(); }

namespace {

// Depth first, in child order, and the root itself is never matched. A hidden child is skipped
// with its whole subtree.
GameObject* FindUnder(engine::Transform& root, std::string_view name) {
  for (int i = 0; i < root.childCount(); ++i) {
    engine::Transform* child = root.GetChild(i);
    if (!Shown(child->gameObject())) continue;
    if (child->gameObject()->name() == name) return child->gameObject();
    if (GameObject* found = FindUnder(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

GameObject* FindShown(std::string_view name, const GameObject* parent) {
  // A hidden parent ends the search at once rather than falling back to the whole scene.
  if (parent) return Shown(parent) ? FindUnder(*parent->transform(), name) : nullptr;
  GameObject* object = GameObject::Find(name);
  return Shown(object) ? object : nullptr;
}

engine::Button* FindButton(std::string_view name) {
  GameObject* object = FindShown(name);
  engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
  // A button that is visible but disabled counts as absent, so callers wait for it.
  return button && button->enabled() && button->interactable ? button : nullptr;
}

std::string TextOf(const GameObject& object) {
  const engine::Text* text = object.GetComponentInChildren<engine::Text>();
  return text ? text->text : std::string();
}

engine::vec3 BodyOf(const GameObject& object) {
  // Only a collider on the object itself counts, not one on its children.
  const auto* collider = object.GetComponent<engine::Collider>();
  return collider ? collider->bounds().center : object.transform()->position();
}

engine::vec3 EyePosition() {
  const engine::Camera* camera = engine::Camera::main();
  return camera ? camera->transform()->position() : engine::vec3(0);
}

}  // namespace PilotSight
