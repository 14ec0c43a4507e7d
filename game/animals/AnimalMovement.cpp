/*
 * Moves an animal over the terrain by writing its transform directly. Update picks a target and a
 * state, eases speed and turn, then either stands (state 1) or steps forward; LateUpdate
 * afterwards corrects height, tilt and lean on the result. The trigger callbacks only write
 * collisionDir, which AimPoint reads on the next Update in place of the target.
 */
#include "game/animals/AnimalMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Terrain.h"
#include "game/animals/AngleDifference.h"

using engine::vec3;
namespace math = engine::math;

namespace {

constexpr float kCruise = 0.2f;
constexpr float kFade = 0.3f;

float GroundHeight(const vec3& p) {
  const engine::Terrain* terrain = engine::Terrain::activeTerrain();
  return terrain ? terrain->SampleHeight(p) : p.y;
}

}  // namespace

void AnimalMovement::Awake() {
  thisTransform = transform();
  thisRigidbody = GetComponent<engine::Rigidbody>();
  if (engine::GameObject* area = engine::GameObject::Find(kWalkableAreaName)) animalWalkableArea = area->transform();
}

void AnimalMovement::Start() {
  if (thisTransform->childCount() > 0) anim = thisTransform->GetChild(0)->GetComponent<engine::Animation>();
  if (engine::Animation* a = anim.Get()) a->PlayQueued(idlePose);
}

// Keeps the first drawn point more than 20 away, height included. Half sizes are cut to whole
// numbers, so a width of 25 gives a half size of 12. On failure targetPosition keeps its old
// value.
bool AnimalMovement::GotoNextPoint() {
  const engine::Transform* area = animalWalkableArea.Get();
  if (!area) return false;
  for (int draw = 0; draw < kMaxDestinationDraws; ++draw) {
    const vec3 c = area->position();
    const vec3 s = area->localScale();
    const int hx = static_cast<int>(s.x * 0.5f);
    const int hz = static_cast<int>(s.z * 0.5f);
    const float x = c.x + static_cast<float>(engine::Random::Range(-hx, hx));
    const float z = c.z + static_cast<float>(engine::Random::Range(-hz, hz));
    const vec3 candidate(x, GroundHeight({x, c.y, z}), z);
    if (math::Magnitude(candidate - thisTransform->position()) > kMinDestinationDistance) {
      targetPosition = candidate;
      return true;
    }
  }
  return false;
}

vec3 AnimalMovement::AimPoint() const {
  if (math::SqrMagnitude(collisionDir) < 9.9999994e-11f) return targetPosition;
  // The avoidance vector is a direction: head for a point a few metres along it.
  return thisTransform->position() + math::SafeNormalize(collisionDir) * kAvoidanceLookAhead;
}

void AnimalMovement::Update() {
  if (timeThink <= 0) {
    const bool found = GotoNextPoint();
    state = engine::Random::Range(0, 2);
    if (!found) state = 1;  // nowhere to go: stand until the next decision
    timeThink = state == 1 ? engine::Random::Range(50, 250) : engine::Random::Range(500, 2000);
  } else {
    --timeThink;
  }
  // Tested every frame after the decision, so an animal that has arrived stands until timeThink
  // runs out. A fresh target lies over 20 away, outside the arrival radius of 10, so it cannot
  // count as reached at once.
  if (math::Magnitude(thisTransform->position() - targetPosition) < kArrivalDistance) state = 1;

  const float dt = engine::Time::deltaTime();
  if (velocityZ < kCruise) {
    velocityZ += dt * 0.25f;
  } else if (velocityZ > kCruise) {
    velocityZ -= dt * 0.25f;
  }

  const float f = AngleDifference::HeadingError(AimPoint(), thisTransform->position(), thisTransform->eulerAngles().y);
  if (f > 1) {
    // Closes 2.5% of the gap per frame: from 0 the angle goes to -0.025, then to about -0.049. The
    // easing also runs while the animal stands, but the turn is applied only when it walks.
    angle += (-1 - angle) * 0.025f;
  } else if (f < -1) {
    angle += (1 - angle) * 0.025f;
  } else {
    angle += (0 - angle) * 0.05f;
  }

  engine::Animation* a = anim.Get();
  if (state == 1) {
    if (a) a->CrossFade(idlePose, kFade);
    return;
  }
  thisTransform->Rotate(math::kUp, angle, engine::Space::Self);
  thisTransform->Translate(vec3(0, 0, scale * speed * velocityZ), engine::Space::Self);
  if (a) a->CrossFade(runPose, kFade);
}

// Wraps the negated angle: 350 gives 10 and 30 gives -30, so the sign is opposite to the lean.
float AnimalMovement::SignedToZero(float e) {
  float r = -e - std::floor(-e / 360) * 360;
  r = std::clamp(r, 0.0f, 360.0f);
  return r > 180 ? r - 360 : r;
}

void AnimalMovement::LateUpdate() {
  if (engine::Rigidbody* body = thisRigidbody.Get()) {
    body->isKinematic = false;
    body->velocity = vec3(0);
    body->freezeRotation = true;
  }
  vec3 p = thisTransform->position();
  p.y = GroundHeight(p);
  thisTransform->SetPosition(p);

  const vec3 up = thisTransform->up();
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(p + up, -up, hit, engine::Physics::kInfinity, terrainLayerMask)) {
    // Height above the hit in rounded tenths: 0.04 gives 0 and the body tilts to the slope, 0.06
    // gives 1 and it turns upright, keeping its heading.
    const float b = std::nearbyint(10 * p.y - 10 * hit.point.y);
    engine::quat target;
    if (b <= 0) {
      target = math::LookRotation(glm::cross(thisTransform->right(), hit.normal), hit.normal);
    } else {
      target = math::Euler(0, thisTransform->eulerAngles().y, 0);
    }
    engine::quat current = thisTransform->rotation();
    // A quaternion and its negative are the same rotation; matching signs makes the component-wise
    // blend take the short way round.
    if (glm::dot(current, target) < 0) target = -target;
    thisTransform->SetRotation(glm::normalize(glm::lerp(current, target, 0.1f)));
    Balance(engine::Time::deltaTime());
  }
  if (engine::Rigidbody* body = thisRigidbody.Get()) body->SetMass(scale * 0.25f * 8);
}

// With a pitch of 30, px is -30 and the body shifts forward at 6 units per second. This runs after
// the height was set, so any height change it causes lasts until the next LateUpdate.
void AnimalMovement::Balance(float dt) {
  const vec3 euler = thisTransform->eulerAngles();
  const float px = SignedToZero(euler.x);
  const float pz = SignedToZero(euler.z);
  if (px > kLeanLimit || px < -kLeanLimit || pz > kLeanLimit || pz < -kLeanLimit) {
    const float side = dt * pz / 5;
    const float forward = dt * px / -5;
    angle += ((side > 0 ? 2.0f : -2.0f) - angle) * 0.5f;
    thisTransform->Translate(vec3(side, 0, forward), engine::Space::Self);
  }
}

void AnimalMovement::Avoid(engine::Collider& other) {
  if (other.gameObject()->CompareTag("Terrain")) return;
  const vec3 p = thisTransform->position();
  engine::RaycastHit hit;
  // Without a hit the previous avoidance direction stays in force.
  if (!engine::Physics::Raycast(p, other.transform()->position() - p, hit, engine::Physics::kInfinity,
                               engine::Physics::kAllLayers)) {
    return;
  }
  const vec3 toTarget = targetPosition - p;
  const vec3 u = math::Magnitude(toTarget) > 0.00001f ? toTarget / math::Magnitude(toTarget) : vec3(0);
  // The factor 20 lets the surface normal outweigh the unit vector to the target, so the sum can
  // never be zero, which AimPoint takes to mean no obstacle.
  collisionDir = u + 20.0f * hit.normal;
}

void AnimalMovement::OnTriggerEnter(engine::Collider& other) { Avoid(other); }
void AnimalMovement::OnTriggerStay(engine::Collider& other) { Avoid(other); }
void AnimalMovement::OnTriggerExit(engine::Collider&) { collisionDir = vec3(0); }
