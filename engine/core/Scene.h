#pragma once
// A scene owns its game objects. The engine keeps the active scene and one that survives
// scene changes.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Engine;

class Scene {
 public:
  Scene(Engine* engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine* engine() const { return engine_; }
  // True while its builder runs: Awake and OnEnable wait until the builder returns.
  bool building() const { return building_; }

  GameObject* CreateGameObject(std::string name);
  // Root objects in order.
  const std::vector<GameObject*>& rootObjects() const { return roots_; }
  // Every object, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  GameObject* Find(std::string_view name) const;

  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (o->isDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <typename T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (o->isDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
      o->GetComponents<T>(out);
    }
  }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;

  void AddRoot(GameObject* o);
  void RemoveRoot(GameObject* o);
  // Moves ownership of a root hierarchy to `other`.
  void TransferTo(GameObject* root, Scene& other);
  void ForgetObject(GameObject* o);

  Engine* engine_;
  std::string name_;
  bool building_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  // Roots its builder moved to the persistent scene; they wake with this scene.
  std::vector<Handle<GameObject>> keptWhileBuilding_;
};

}  // namespace engine
