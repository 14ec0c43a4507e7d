/*
 * Moves an upright capsule through PhysicsWorld::MoveCharacter and keeps the flags, grounded state
 * and velocity that result. SimpleMove builds a motion from walking speed and gravity and passes
 * it to Move, so the grounded state of one call decides how the next one falls. Shape queries
 * ignore the object's rotation except in placing the centre.
 */
#include "engine/physics/CharacterController.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeQueries.h"

namespace engine {

void CharacterController::SetCenter(const vec3& center) {
  if (!math::IsFinite(center)) return;
  center_ = center;
  ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
  radius_ = Magnitude(radius, "radius");
  ShapeChanged();
}

void CharacterController::SetHeight(float height) {
  height_ = Magnitude(height, "height");
  ShapeChanged();
}

int CharacterController::Move(const vec3& motion) {
  if (!math::IsFinite(motion)) {
    Log::WarningOnce("character-nan", "CharacterController.Move was given a non-finite motion; it does not move.");
    // A refused move leaves the flags, grounded state and velocity of the last one in place.
    return flags_;
  }
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world || !isActiveAndEnabled()) {
    Log::WarningOnce("character-no-world",
                     "A character controller cannot move without a PhysicsWorld or while it is disabled.");
    return flags_;
  }
  const vec3 before = transform()->position();
  flags_ = world->MoveCharacter(*this, motion);
  grounded_ = (flags_ & kBelow) != 0;
  const float dt = Time::deltaTime();
  // Measured from the distance really covered, so a blocked move shows as slower than asked. A
  // zero frame time gives zero instead of a division by it.
  velocity_ = dt > 0 ? (transform()->position() - before) / dt : vec3(0);
  return flags_;
}

bool CharacterController::SimpleMove(const vec3& speed) {
  if (!math::IsFinite(speed)) {
    Log::WarningOnce("character-nan", "CharacterController.SimpleMove was given a non-finite speed; it does not move.");
    return grounded_;
  }
  const float dt = Time::deltaTime();
  // Fall speed builds up only in the air: with gravity -10 and dt 0.1 the first airborne call
  // gives -1 and moves down 0.1. On the ground the push is a fixed distance, 0.32 with the default
  // offsets, enough to follow a step down.
  fallSpeed_ = grounded_ ? 0.0f : fallSpeed_ + Physics::gravity.y * dt;
  // A small push down keeps a grounded controller in touch with the ground it walks on.
  const float down = grounded_ ? -stepOffset - skinWidth : fallSpeed_ * dt;
  Move(vec3(speed.x * dt, down, speed.z * dt));
  return grounded_;
}

vec3 CharacterController::shapeOrigin() const { return transform()->TransformPoint(center_); }

float CharacterController::worldRadius() const {
  const vec3 s = glm::abs(transform()->lossyScale());
  // Height lies along y, so only x and z widen the capsule.
  return radius_ * std::max(s.x, s.z);
}

float CharacterController::worldHalfSegment() const {
  const float length = height_ * std::abs(transform()->lossyScale().y);
  return std::max(0.0f, length * 0.5f - worldRadius());
}

Bounds CharacterController::bounds() const {
  const vec3 c = shapeOrigin();
  const float r = worldRadius();
  return {c, vec3(r, worldHalfSegment() + r, r)};
}

bool CharacterController::IntersectRay(const vec3& origin, const vec3& direction, float maxDistance,
                                       float& distance, vec3& normal) const {
  // Upright whatever the object's rotation.
  const vec3 c = shapeOrigin();
  const vec3 offset(0, worldHalfSegment(), 0);
  return shapes::RayCapsule(origin, direction, maxDistance, c - offset, c + offset, worldRadius(), distance, normal);
}

std::unique_ptr<btCollisionShape> CharacterController::CreateShape() const {
  const float r = worldRadius();
  if (!(r > 0)) return nullptr;
  return std::make_unique<btCapsuleShape>(r, 2 * worldHalfSegment());
}

}  // namespace engine
