/*
 * Gathers the world boxes of the active, non-trigger colliders on an object and its children,
 * which NavigationSystem::Bake hands to the baker as obstacles.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

std::vector<Bounds> NavMeshObstacle::Footprints() const {
  std::vector<Collider*> colliders;
  gameObject()->GetComponentsInChildren<Collider>(colliders);
  std::vector<Bounds> boxes;
  for (const Collider* c : colliders) {
    if (c->isActiveAndEnabled() && !c->isTrigger()) boxes.push_back(c->bounds());
  }
  return boxes;
}

}  // namespace engine
