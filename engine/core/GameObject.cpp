/*
 * Builds game objects around a transform and carries layer, active state and trigger calls to
 * their components. Root creation and tag searches use the current engine, while attaching,
 * activity changes and destruction use the engine of the object's own scene. Attach stamps owner,
 * layer and step bits on a component before the engine hears of it, and SendTrigger later filters
 * by those bits. Active state is cached per object and pushed from parent to child, the engine
 * being told of the parent first.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

Engine* RequireEngine(const char* what) {
  Engine* e = Engine::Current();
  if (!e) Log::Error(std::string(what) + " needs a running engine.");
  return e;
}

}  // namespace

// The transform is wired by hand rather than through Attach, so it takes the first place in the
// list and the engine gets no OnAttached call for it.
GameObject::GameObject(Scene* scene, std::string name) : name_(std::move(name)), scene_(scene) {
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = this;
  transform->transform_ = transform.get();
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

// The explicit loop fixes the order, which the vector's own destructor leaves unspecified.
GameObject::~GameObject() {
  // Components go last-added first, the transform last.
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name) {
  Engine* e = RequireEngine("Creating an object");
  return e ? e->creationScene().CreateGameObject(std::move(name)) : nullptr;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  if (!parent) return Create(std::move(name));
  // A child is made in its parent's scene, which need not be the one creationScene() gives a root
  // object.
  GameObject* o = parent->gameObject()->scene()->CreateGameObject(std::move(name));
  o->transform()->SetParent(parent, false);
  return o;
}

GameObject* GameObject::Find(std::string_view name) {
  Engine* e = Engine::Current();
  return e ? e->Find(name) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  Engine* e = Engine::Current();
  if (!e) return out;
  // The active scene is searched first, so FindWithTag prefers a match there to one in the
  // persistent scene.
  for (Scene* s : {&e->activeScene(), &e->persistentScene()}) {
    for (const auto& o : s->objects()) {
      if (o->activeInHierarchy() && !o->isDestroying() && o->CompareTag(tag)) out.push_back(o.get());
    }
  }
  return out;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Layer " + std::to_string(layer) + " for \"" + name_ + "\" is outside 0..31; unchanged.");
    return;
  }
  layer_ = layer;
  for (const auto& c : components_) c->layer_ = static_cast<uint8_t>(layer);
}

void GameObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (Transform* child : transform_->children()) child->gameObject()->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  const Transform* parent = transform_->parent();
  // A root counts as having an active parent. Under an inactive parent only activeSelf_ changes,
  // since the result stays false.
  RefreshHierarchyActive(parent ? parent->gameObject()->activeInHierarchy() : true);
}

void GameObject::RefreshHierarchyActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // An unchanged result ends the walk here: when a parent goes inactive, a child already switched
  // off by itself is not reported again, nor is anything below it.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (Engine* e = scene_->engine()) e->RefreshObject(*this, !now);
  // A step may have re-parented or toggled things: walk a copy, re-reading the live state.
  const std::vector<Transform*> children = transform_->children();
  for (Transform* child : children) {
    if (child->parent() == transform_) child->gameObject()->RefreshHierarchyActive(activeInHierarchy_);
  }
}

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t steps,
                        const std::function<void(Component&)>& init) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  raw->transform_ = transform_;
  raw->layer_ = static_cast<uint8_t>(layer_);
  raw->steps_ = steps;
  steps_ |= steps;
  // The component is not listed yet, so a GetComponent search of this object from inside init does
  // not find it.
  if (init) init(*raw);
  raw->attached_ = true;
  components_.push_back(std::move(component));
  if (Engine* e = scene_->engine()) e->OnAttached(*raw);
}

// Every touching pair calls both sides every step: only the components that answer the call
// are looked at (a component that is no behaviour answers none).
template <void (Behaviour::*Step)(Collider&)>
void GameObject::SendTrigger(uint8_t bit, Collider& other) {
  if (!(steps_ & bit)) return;
  // The count is taken once: with 3 components, a fourth added by a callback misses this call. The
  // live size is checked as well, in case a callback shrinks the list.
  const size_t n = components_.size();
  for (size_t i = 0; i < n && i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!(c->steps_ & bit)) continue;
    auto* b = static_cast<Behaviour*>(c);
    if (b->isActiveAndEnabled()) (b->*Step)(other);
  }
}

void GameObject::SendTriggerEnter(Collider& other) { SendTrigger<&Behaviour::OnTriggerEnter>(kStepTriggerEnter, other); }
void GameObject::SendTriggerStay(Collider& other) { SendTrigger<&Behaviour::OnTriggerStay>(kStepTriggerStay, other); }
void GameObject::SendTriggerExit(Collider& other) { SendTrigger<&Behaviour::OnTriggerExit>(kStepTriggerExit, other); }

// The engine an object belongs to, which with two engines alive need not be the current one.
void Destroy(GameObject* object, float delay) {
  if (object) object->scene()->engine()->QueueDestroy(object, delay);
}

void Destroy(Component* component, float delay) {
  if (component) component->gameObject()->scene()->engine()->QueueDestroy(component, delay);
}

void DontDestroyOnLoad(GameObject* object) {
  if (object) object->scene()->engine()->MakePersistent(object);
}

}  // namespace engine
