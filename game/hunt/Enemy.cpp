/*
 * Takes a pooled enemy through its life: hidden, released, running at the target, then either
 * reaching it or being shot. Activate sets the stats and switches the parts on, Update steers and
 * checks distances, and Damage and Deactivate are the two ways out. Both lower the manager's enemy
 * count, and the isDead tests keep a shot enemy from being counted down twice. Start hides the
 * object and Activate does not show it again, so that is left to the caller.
 */
#include "game/hunt/Enemy.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameGlobal.h"
#include "game/hunt/InGameHUD.h"
#include "game/hunt/InGameManager.h"
#include "game/hunt/Player.h"

using Enums::GameState;

namespace {
const engine::vec3 kParked{0, 0, -999};

void LowerEnemyCount() {
  if (InGameManager* m = InGameManager::Instance()) --m->enemyCount;
}
}  // namespace

void Enemy::Awake() {
  thisTransform = transform();
  agent = GetComponent<engine::NavMeshAgent>();
  thisCollider = GetComponent<engine::Collider>();
  if (!anim) anim = GetComponentInChildren<engine::Animation>(true);
  isActive = false;
  isDead = false;
  health = 100;
  EnableParts(false);
  if (engine::Animation* a = anim.Get()) a->SetEnabled(false);
}

void Enemy::EnableParts(bool enabled) {
  if (engine::NavMeshAgent* a = agent.Get()) a->SetEnabled(enabled);
  if (engine::Collider* c = thisCollider.Get()) c->SetEnabled(enabled);
}

void Enemy::Start() {
  if (engine::Animation* a = anim.Get()) {
    if (engine::AnimationState* run = a->GetState(walkPose)) {
      // With the default of 1.0 each enemy runs its cycle at 0.9 to 1.1 times the normal pace, so
      // a group does not step in unison.
      run->speed = engine::Random::Range(walkAnimationSpeed - 0.1f, walkAnimationSpeed + 0.1f);
    }
    a->PlayQueued(walkPose);
  }
  // Waits hidden in the pool until released.
  gameObject()->SetActive(false);
}

void Enemy::Activate(const engine::vec3& position, const engine::vec3& target, float speedValue, int damageValue) {
  // A pooled enemy may be released again while its body still lies there; its old Dead
  // sequence must not park it later, or the manager would count it alive for ever.
  StopCoroutine(dead_);
  thisTransform->SetPosition(position);
  targetPosition = target;
  thisTransform->LookAt(target);
  isActive = true;
  isDead = false;
  speed = speedValue;
  damage = damageValue;
  // Health is not restored: a pooled enemy that died once falls to any shot.
  if (engine::Animation* a = anim.Get()) a->SetEnabled(true);
  EnableParts(true);
  if (engine::NavMeshAgent* a = agent.Get()) a->speed = speed;
  if (engine::Animation* a = anim.Get()) a->CrossFade(walkPose);
}

void Enemy::Update() {
  const GameState state = GameGlobal::gameState;
  if (state == GameState::gameOver || state == GameState::missionCompleted) {
    // An enemy already shot is left to its Dead sequence; parking it here as well would lower the
    // count a second time.
    if (!isDead) Deactivate();
    return;
  }
  if (!isActive || isDead || state != GameState::play) return;

  const engine::vec3 toTarget = targetPosition - thisTransform->position();
  // Compared squared, which spares a root: at 5 m this is 25, under the 64 for biting but not
  // under the 9 for hitting the player.
  const float d2 = glm::dot(toTarget, toTarget);
  if (d2 < targetDistanceSquared) {
    if (Player* p = player.Get()) p->Damage();
    Deactivate();
    return;
  }
  // A tiny gain on each frame of the run: 600 frames add about 0.0009.
  speed += 0.0000015f;
  if (engine::NavMeshAgent* a = agent.Get()) {
    a->speed = speed;
    a->SetDestination(targetPosition);
  }
  engine::Animation* a = anim.Get();
  // The bite and the growl start together, and start again only once the pose has stopped playing.
  if (d2 < attackDistanceSquared && a && !a->IsPlaying(attackPose)) {
    a->CrossFade(attackPose);
    Growl();
    return;
  }
  thisTransform->SetRotation(engine::math::Slerp(thisTransform->rotation(), engine::math::LookRotation(toTarget),
                                                 engine::Time::deltaTime() * dampingLook));
}

void Enemy::Growl() const {
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  switch (GameGlobal::gameLevel) {
    case 0: audio->PlayWolfGrow(); break;
    case 1: audio->PlayFoxGrow(); break;
    case 2: audio->PlayLionGrow(); break;
    case 3: audio->PlayBearGrow(); break;
    case 4:
    case 5:
    case 6:
    case 7: audio->PlayLionGrow(); break;
    default: break;
  }
}

void Enemy::Damage() {
  // The damage field is what one shot takes from this enemy, not what it does to the player: at
  // 50, a health of 100 falls to the second shot.
  health -= damage;
  if (health > 0 || isDead) return;
  isActive = false;
  isDead = true;
  // Done at once rather than in Dead, so the falling body neither stops rays nor keeps running.
  EnableParts(false);
  LowerEnemyCount();
  if (InGameHUD* hud = InGameHUD::Instance()) hud->AddScore(1);
  if (engine::Animation* a = anim.Get()) a->CrossFade(diePose);
  if (GameGlobal::gameLevel == 0) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayWolfDeath();
  }
  dead_ = StartCoroutine(Dead());
}

engine::Coroutine Enemy::Dead() {
  co_await diedWaitForSeconds;
  // Moved only after the wait, which leaves the death pose time to be seen. Damage has already
  // lowered the count.
  thisTransform->SetPosition(kParked);
  isActive = false;
  isDead = true;
  if (engine::Animation* a = anim.Get()) a->SetEnabled(false);
  gameObject()->SetActive(false);
}

// Leaves at once, with no score, death pose or wait. Callers check isDead first, because the count
// is lowered unconditionally.
void Enemy::Deactivate() {
  thisTransform->SetPosition(kParked);
  isActive = false;
  isDead = true;
  EnableParts(false);
  if (engine::Animation* a = anim.Get()) a->SetEnabled(false);
  LowerEnemyCount();
  gameObject()->SetActive(false);
}
