/*
 * Measures an obstacle's solid colliders once on Awake, hands the radius to a new DetectableObject
 * and then destroys itself.
 */
#include "game/animals/DetectableObjectCreator.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/animals/DetectableObject.h"

void DetectableObjectCreator::Awake() {
  CreateDetectableObject();
  engine::Destroy(this);
}

void DetectableObjectCreator::CreateDetectableObject() {
  std::vector<engine::Collider*> colliders;
  gameObject()->GetComponentsInChildren<engine::Collider>(colliders);
  if (colliders.empty()) {
    engine::Log::Error("Obstacle " + name() + " has no colliders");
    return;
  }
  const engine::vec3 origin = transform()->position();
  float r = 0;
  for (const engine::Collider* c : colliders) {
    // If all colliders are triggers, r stays 0 and SetRadius raises it to 0.01.
    if (c->isTrigger()) continue;
    const engine::Bounds b = c->bounds();
    const float e = std::max({b.extents.x, b.extents.y, b.extents.z}) + engine::math::Magnitude(origin - b.center);
    r = std::max(r, e);
  }
  const engine::vec3 scale = transform()->lossyScale();
  const float largest = std::max({scale.x, scale.y, scale.z});
  // Turns the world radius into the object's scale: 6 under scale (1, 2, 1) becomes 3. A largest
  // scale of zero or less skips the division.
  if (largest > 0) r /= largest;
  gameObject()->AddComponent<DetectableObject>([r](DetectableObject& d) { d.SetRadius(r); });
}
