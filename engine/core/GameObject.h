#pragma once
// A named object in a scene: a transform, components, a tag, a layer and an active flag.
// Objects and components are created and destroyed through the engine; code that keeps a
// reference across frames keeps a Handle.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Collider;

class GameObject final : public Object {
 public:
  // A new root object in the scene being built, or else the active scene.
  static GameObject* Create(std::string name = "GameObject");
  // Same, as a child of `parent` (local values stay zero/identity).
  static GameObject* Create(std::string name, Transform* parent);
  // The first active object with this name, in the loaded scenes.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  // Layers are 0..31; others are refused with an error.
  void SetLayer(int layer);
  // Sets the layer of this object and all its descendants.
  void SetLayerRecursively(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool isDestroying() const { return destroying_; }

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  // Adds a component of type T. Its Awake and OnEnable run now when the object is active
  // (after the scene builder returns when the scene is being built). Fields can be set in
  // `init` before Awake: AddComponent<T>([](T& t) { t.speed = 3; }).
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component), StepsOf<T>(), {});
    return raw;
  }
  template <typename T, typename Init>
    requires std::is_invocable_v<Init, T&>
  T* AddComponent(Init&& init) {
    static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>);
    auto component = std::make_unique<T>();
    T* raw = component.get();
    Attach(std::move(component), StepsOf<T>(), [&](Component& c) { init(static_cast<T&>(c)); });
    return raw;
  }

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->isDestroying()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (c->isDestroying()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  // Depth first, this object included; inactive objects are skipped unless asked for.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children()) {
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (Transform* child : transform_->children()) {
      child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
    }
  }
  // This object first, then up the parents.
  template <typename T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
      if (T* found = t->gameObject()->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Trigger calls to every active and enabled behaviour of this object.
  void SendTriggerEnter(Collider& other);
  void SendTriggerStay(Collider& other);
  void SendTriggerExit(Collider& other);

 private:
  template <void (Behaviour::*Step)(Collider&)>
  void SendTrigger(uint8_t bit, Collider& other);
  friend class Scene;
  friend class Engine;
  friend class Transform;

  GameObject(Scene* scene, std::string name);
  void Attach(std::unique_ptr<Component> component, uint8_t steps,
              const std::function<void(Component&)>& init);
  void RefreshHierarchyActive(bool parentActive);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  // Every step any of its components has had: a trigger call none of them answers ends here,
  // without a look at each component. A component removed may leave its bits behind.
  uint8_t steps_ = 0;
  Scene* scene_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

// Destroys an object (with its children) or a component at the end of this frame, or after
// `delay` seconds of game time. Destroying something twice is harmless.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
// Moves the object's root to the scene that survives scene changes.
void DontDestroyOnLoad(GameObject* object);

template <typename T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace engine
