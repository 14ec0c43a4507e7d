#pragma once
// Base of every collision shape. A collider follows its object's transform (scale included),
// takes part in ray casts and contacts while it is enabled on an active object, and as a
// trigger reports contacts instead of blocking. It belongs to the nearest Rigidbody on its
// object or a parent. Sizes below zero are taken as their magnitude; a shape of zero size
// exists but nothing touches or hits it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct PhysicsBody;

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // World-space box around the shape; a zero box at the object when it has no size.
  virtual Bounds bounds() const = 0;
  Rigidbody* attachedRigidbody() const;
  // World pose of the shape's centre.
  virtual vec3 shapeOrigin() const;
  virtual quat shapeRotation() const;

  // The ray (unit direction) against this shape in world space: the distance and surface
  // normal of the first surface it enters within `maxDistance`. No hit from inside.
  virtual bool IntersectRay(const vec3& origin, const vec3& direction, float maxDistance,
                            float& distance, vec3& normal) const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // The Bullet shape at world size (null when the shape has no size), posed by shapeOrigin()
  // and shapeRotation().
  virtual std::unique_ptr<btCollisionShape> CreateShape() const = 0;
  // Geometry setters call this so the world rebuilds the shape.
  void ShapeChanged();
  // A size as given, its magnitude when negative, 0 when not finite (logged once).
  static float Magnitude(float size, const char* what);
  // Whether a new centre is finite; one that is not is ignored (logged once).
  static bool Finite(const vec3& center);

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  PhysicsWorld* world_ = nullptr;
  PhysicsBody* body_ = nullptr;
};

}  // namespace engine
