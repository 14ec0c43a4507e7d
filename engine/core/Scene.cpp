#include "engine/core/Scene.h"

#include <algorithm>
#include <iterator>

namespace engine {

Scene::Scene(Engine* engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() = default;

GameObject* Scene::CreateGameObject(std::string name) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(this, std::move(name))));
  GameObject* o = objects_.back().get();
  roots_.push_back(o);
  return o;
}

// Returns the first match in creation order, passing over inactive objects and those being
// destroyed.
GameObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_) {
    if (o->activeInHierarchy() && !o->isDestroying() && o->name() == name) return o.get();
  }
  return nullptr;
}

void Scene::AddRoot(GameObject* o) { roots_.push_back(o); }

// A root is listed once; looked for from the newest, which an object just made and put under
// a parent is (a scene of thousands of animals is built that way).
void Scene::RemoveRoot(GameObject* o) {
  const auto it = std::find(roots_.rbegin(), roots_.rend(), o);
  if (it != roots_.rend()) roots_.erase(std::next(it).base());
}

void Scene::TransferTo(GameObject* root, Scene& other) {
  std::vector<GameObject*> subtree{root};
  // Loops by index because push_back can reallocate the vector while it is being walked; parents
  // end up before their children.
  for (size_t i = 0; i < subtree.size(); ++i) {
    for (Transform* child : subtree[i]->transform()->children()) subtree.push_back(child->gameObject());
  }
  RemoveRoot(root);
  other.roots_.push_back(root);
  for (GameObject* o : subtree) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [o](const auto& p) { return p.get() == o; });
    // Ownership moves out before the erase, which then drops an empty pointer instead of
    // destroying the object.
    other.objects_.push_back(std::move(*it));
    objects_.erase(it);
    o->scene_ = &other;
  }
}

void Scene::ForgetObject(GameObject* o) {
  RemoveRoot(o);
  // Erasing the owning pointer destroys the object, so o dangles after this line.
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [o](const auto& p) { return p.get() == o; }),
                 objects_.end());
}

}  // namespace engine
