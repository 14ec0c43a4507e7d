/*
 * Keeps a sphere's radius and its square in step by sending each change through SetRadius.
 */
#include "game/animals/DetectableObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void DetectableObject::SetRadius(float radius) {
  // NaN falls to the smallest radius rather than spreading.
  _radius = std::isnan(radius) ? kMinRadius : std::clamp(radius, kMinRadius, std::numeric_limits<float>::max());
  squaredRadius_ = _radius * _radius;
}

engine::vec3 DetectableObject::Position() const { return transform()->position() + _center; }

void DetectableObject::Awake() {
  _transform = transform();
  Collider = GetComponent<engine::Collider>();
  // Brings the square in line with the stored radius; a radius that is already clamped comes back
  // unchanged.
  SetRadius(_radius);
}
