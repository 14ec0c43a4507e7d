#pragma once
// Scene queries against the colliders of the running engine's PhysicsWorld.
//
// Ray casts report the nearest hit. By default they hit trigger colliders too
// (`queriesHitTriggers`): the gaze reticle and the animals aim at whatever volume marks an
// object, trigger or not; pass QueryTriggerInteraction::Ignore to see solid colliders only.
// A collider that contains the ray's origin is not hit, so a ray cast from inside an object's
// own volume sees the world around it. Layer 2 ("ignore ray casts") is left out of the
// default mask. Without a PhysicsWorld every query misses (logged once).
#include <limits>

#include "engine/math/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
  Transform* transform = nullptr;  // the body's object when there is one, else the collider's
  vec3 point{0};
  vec3 normal{0};
  float distance = 0;

  GameObject* gameObject() const;
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
 public:
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kAllLayers = ~0;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Whether ray casts with QueryTriggerInteraction::UseGlobal hit triggers.
  static inline bool queriesHitTriggers = true;
  static inline vec3 gravity{0, -9.81f, 0};

  // A zero, NaN or infinite direction, a NaN origin or a length of NaN or ≤ 0 misses;
  // an infinite length is unlimited.
  static bool Raycast(const vec3& origin, const vec3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const vec3& origin, const vec3& direction, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
