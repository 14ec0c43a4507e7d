#pragma once
// Base of everything attached to a game object. The engine calls the lifecycle steps:
// Awake once when the object is first active, OnEnable / OnDisable whenever the component
// starts or stops being active and enabled, OnDestroy when it is destroyed (if it was awake).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Engine;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const { return transform_; }
  const std::string& name() const;
  bool CompareTag(std::string_view tag) const;
  // Its object's layer, kept here too: culling and physics filters ask for it per component.
  int layer() const { return layer_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Awake, enabled, on an object active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const { return live_; }
  bool isDestroying() const { return destroying_; }

  template <typename T> T* GetComponent() const;
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T> T* GetComponentInParent() const;

  // Lifecycle steps; public so the engine can tell which ones a type overrides.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Engine;

  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // its object's, which never changes: asked for far more often
  bool enabled_ = true;
  bool attached_ = false;  // in its object's list; steps may run
  bool awoken_ = false;
  bool live_ = false;
  bool destroying_ = false;
  bool started_ = false;
  uint8_t steps_ = 0;  // which per-frame steps the concrete type overrides
  uint8_t layer_ = 0;
};

}  // namespace engine
