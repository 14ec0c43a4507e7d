/*
 * Walks the introductory enemy round its waypoints until a shot ends the walk and sets the level
 * going. Awake collects the waypoints, Update runs Patrol for the current one and wraps the index,
 * and Damage starts the coroutine that leads on to the manager's StartGameLevel. Damage and
 * Deactivate both set isDead, which halts Update, before they destroy the waypoint parent.
 */
#include "game/hunt/FirstEnemy.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/audio/AudioManager.h"
#include "game/hunt/InGameHUD.h"
#include "game/hunt/InGameManager.h"

using engine::Time;

void FirstEnemy::Awake() {
  thisTransform = transform();
  controller_ = GetComponent<engine::CharacterController>();
  thisCollider = GetComponent<engine::CapsuleCollider>();
  if (!anim) anim = GetComponentInChildren<engine::Animation>(true);
  isDead = false;
  waypoint.clear();
  if (engine::GameObject* parent = wayPoints.Get()) {
    for (engine::Transform* child : parent->transform()->children()) waypoint.emplace_back(child);
  }
}

void FirstEnemy::Start() {
  if (engine::Animation* a = anim.Get()) {
    a->PlayQueued(walkPose);
    if (engine::AnimationState* walk = a->GetState(walkPose)) walk->speed = walkAnimationSpeed;
  }
  // Hidden until the hunt manager shows it.
  gameObject()->SetActive(false);
}

void FirstEnemy::Update() {
  if (isDead || !wayPoints) return;
  if (currentWaypoint < static_cast<int>(waypoint.size())) {
    Patrol();
  } else if (loop) {
    // The wrap takes this frame for itself. Without loop, the index stays past the end and the
    // patrol is over.
    currentWaypoint = 0;
  }
}

void FirstEnemy::Patrol() {
  engine::Transform* target = waypoint[static_cast<size_t>(currentWaypoint)].Get();
  // An empty handle is passed over, one per frame, instead of stopping the patrol.
  if (!target) {
    ++currentWaypoint;
    return;
  }
  const engine::vec3 v = target->position() - thisTransform->position();
  const float dist = engine::math::Magnitude(v);
  engine::Animation* a = anim.Get();
  if (dist >= 0.5f) {
    thisTransform->SetRotation(engine::math::Slerp(thisTransform->rotation(), engine::math::LookRotation(v),
                                                   Time::deltaTime() * dampingLook));
    // Unit length, so the pace does not depend on the distance: an offset of (3, 0, 4) is 5 long
    // and gives (0.6, 0, 0.8).
    const engine::vec3 u = dist > 0.00001f ? v / dist : engine::vec3(0);
    if (engine::CharacterController* c = controller_.Get()) c->Move(u * speed * Time::deltaTime());
    return;
  }
  if (a) a->CrossFade(idlePose);
  // Zero means that the pause has not begun; otherwise this holds the game time at which it did.
  if (currentTime == 0) currentTime = static_cast<float>(Time::time());
  // With the default duration of 0, the first pause ends in the frame it begins.
  if (static_cast<float>(Time::time()) - currentTime >= duration) {
    currentTime = 0;
    ++currentWaypoint;
    if (a) a->CrossFade(walkPose);
    // Drawn now for the next stop; the pause just ended used the earlier value.
    duration = static_cast<float>(engine::Random::Range(3, 6));
  }
}

void FirstEnemy::Damage() {
  isDead = true;
  if (engine::Animation* a = anim.Get()) a->CrossFade(diePose);
  // Off at once, so the body stops no more rays during the death pose. With isDead set, Patrol no
  // longer moves the controller disabled next.
  if (engine::CapsuleCollider* c = thisCollider.Get()) c->SetEnabled(false);
  if (engine::CharacterController* c = controller_.Get()) c->SetEnabled(false);
  StartCoroutine(StartGameLevel());
  if (InGameHUD* hud = InGameHUD::Instance()) hud->AddScore(1);
  engine::Destroy(wayPoints.Get());
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayWolfDeath();
}

engine::Coroutine FirstEnemy::StartGameLevel() {
  // Leaves the death in view for 2 s before the level begins.
  co_await engine::WaitForSeconds(2);
  // The manager's sequence runs on this object, which lives until it is done.
  if (InGameManager* manager = InGameManager::Instance()) StartCoroutine(manager->StartGameLevel());
}

// The way out without a shot: no score, no sound, and the level's start is not set off.
void FirstEnemy::Deactivate() {
  thisTransform->SetPosition({0, 0, -999});
  isDead = true;
  gameObject()->SetActive(false);
  engine::Destroy(wayPoints.Get());
}
