#pragma once
// A walking body: an upright capsule moved only by Move / SimpleMove. It slides along the
// colliders and terrain it meets, climbs ledges up to `stepOffset` and slopes up to
// `slopeLimit` degrees, and treats steeper ground as a wall. Its capsule is a collider of its
// own: it takes part in triggers and ray casts, and pushes rigid bodies out of its way.
// Moving it needs a PhysicsWorld; without one it does not move (logged once).
#include "engine/physics/Collider.h"

namespace engine {

class CharacterController final : public Collider {
 public:
  enum CollisionFlags { kNone = 0, kSides = 1, kAbove = 2, kBelow = 4 };

  float stepOffset = 0.3f;
  float slopeLimit = 45;
  float skinWidth = 0.02f;

  const vec3& center() const { return center_; }
  void SetCenter(const vec3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);

  // Moves by `motion` (metres). Non-finite motion is refused (logged once).
  int Move(const vec3& motion);
  // Moves at `speed` (metres per second) for this frame, ignoring its vertical part, and
  // falls under gravity while it is not grounded. Returns isGrounded().
  bool SimpleMove(const vec3& speed);
  // Whether the last move ended standing on something.
  bool isGrounded() const { return grounded_; }
  int collisionFlags() const { return flags_; }
  // The velocity of the last move.
  const vec3& velocity() const { return velocity_; }

  Bounds bounds() const override;
  vec3 shapeOrigin() const override;
  quat shapeRotation() const override { return math::kIdentity; }
  bool IntersectRay(const vec3& origin, const vec3& direction, float maxDistance, float& distance,
                    vec3& normal) const override;
  float worldRadius() const;
  float worldHalfSegment() const;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape() const override;

 private:
  vec3 center_{0};
  float radius_ = 0.5f;
  float height_ = 2;
  bool grounded_ = false;
  int flags_ = kNone;
  vec3 velocity_{0};
  float fallSpeed_ = 0;
};

}  // namespace engine
