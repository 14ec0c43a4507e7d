/*
 * Moves an animal along its route once per frame. Awake copies the route's children into handles,
 * and LateUpdate either patrols towards the current one or, past the last, goes back to the first
 * when looping. Patrol moves or waits, never both in one frame.
 */
#include "game/animals/Animal.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/animals/WayPointManager.h"

using engine::vec3;

void Animal::Awake() {
  thisTransform = transform();
  if (engine::Transform* route = wayPoints.Get()) {
    for (engine::Transform* child : route->children()) waypoint.emplace_back(child);
  }
}

void Animal::LateUpdate() {
  if (currentWaypoint < static_cast<int>(waypoint.size())) {
    Patrol();
  } else if (loop) {
    // The restart takes a frame of its own, without movement.
    currentWaypoint = 0;
  }
}

void Animal::Patrol() {
  engine::Transform* target = waypoint[static_cast<size_t>(currentWaypoint)].Get();
  if (!target) {
    // A waypoint destroyed during play is passed over.
    ++currentWaypoint;
    return;
  }
  const vec3 w = target->position();
  const vec3 p = thisTransform->position();
  const float dt = engine::Time::deltaTime();
  if (engine::math::Magnitude(w - p) > kArrivalDistance) {
    const engine::quat look = engine::math::LookRotation(w - p, engine::math::kUp);
    thisTransform->SetRotation(engine::math::Slerp(thisTransform->rotation(), look, dt * dampingLook));
    thisTransform->Translate(engine::math::SafeNormalize(w - p) * speed * dt, engine::Space::World);
    return;
  }
  const float now = static_cast<float>(engine::Time::time());
  // Zero means the wait has not begun. Arriving at time 10 with a duration of 2 moves on at 12; a
  // duration of 0 moves on in the same frame.
  if (currentTime == 0) currentTime = now;
  if (now - currentTime >= duration) {
    currentTime = 0;
    ++currentWaypoint;
  }
}

std::vector<engine::Transform*> Animal::GetWayPointTransforms() const {
  engine::Transform* route = wayPoints.Get();
  // This order is for callers only; the patrol keeps to the hierarchy order.
  return route ? WayPointManager::SortedByNumericName(*route) : std::vector<engine::Transform*>{};
}
