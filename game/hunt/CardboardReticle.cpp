/*
 * Casts a ray each frame, turns what it hits into enter, hover and exit calls, and draws the ring
 * to match. Update records the target first, because the handlers read it from `targetTransform`.
 * Enter starts the dwell clock, hover asks Triggered whether to act, and exit restores the idle
 * look. The scene type and game state in GameGlobal decide what a target means: an animal to name,
 * a button to press or something to shoot. The ring's size is eased separately at the end of every
 * frame.
 */
#include "game/hunt/CardboardReticle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameGlobal.h"
#include "game/hunt/CurvedUIButton.h"
#include "game/hunt/CurvedUIButtonAnimation.h"
#include "game/hunt/Enemy.h"
#include "game/hunt/FirstEnemy.h"
#include "game/hunt/Health.h"
#include "game/hunt/InGameHUD.h"
#include "game/hunt/InGameManager.h"
#include "game/hunt/Player.h"

using engine::GameObject;
using engine::Time;
using engine::vec3;
using engine::vec4;
using Enums::GameController;
using Enums::GameState;
using Enums::SceneType;

namespace {

const vec4 kIdle{1, 0, 0, 1};
const vec4 kAimed{0, 1, 0, 1};

// Tags are mostly tested on the topmost object, so a hit on a child collider counts for the whole
// body.
GameObject* Root(const GameObject& o) { return o.transform()->root()->gameObject(); }
bool RootTagged(const GameObject& o, const char* tag) { return Root(o)->CompareTag(tag); }
bool Ending(GameState s) { return s == GameState::gameOver || s == GameState::missionCompleted; }
double Now() { return Time::realtimeSinceStartup(); }

}  // namespace

void CardboardReticle::Awake() { thisTransform = transform(); }

void CardboardReticle::Start() {
  if (auto* r = GetComponent<engine::MeshRenderer>()) {
    r->sortingOrder = ReticleSortingOrder;
    _reticleMaterial = r->material();
  }
  CreateMesh();
  SetColor(kIdle);
}

// Builds a closed strip of quads around the circle, adding a mesh filter if the object has none.
void CardboardReticle::CreateMesh() {
  auto* filter = GetComponent<engine::MeshFilter>();
  if (!filter) filter = gameObject()->AddComponent<engine::MeshFilter>();
  auto mesh = std::make_shared<engine::Mesh>("Reticle");
  const int segments = _RETICLE_SEGMENTS;
  // Two vertices per step; z tells the ring's edges apart, the shader gives it its size.
  for (int i = 0; i <= segments; ++i) {
    // The last step repeats the position of the first, so the ring closes without wrapping the
    // indices.
    const float a = static_cast<float>(i) / static_cast<float>(segments) * 2 * engine::math::kPi;
    mesh->vertices.emplace_back(std::sin(a), std::cos(a), 0);
    mesh->vertices.emplace_back(std::sin(a), std::cos(a), 1);
  }
  // Sized for one quad more than the loop fills; those last six indices stay 0 and draw nothing.
  mesh->triangles.assign(static_cast<size_t>((segments + 1) * 6), 0);
  for (int k = 0; k < segments; ++k) {
    const uint32_t b = static_cast<uint32_t>(2 * k);
    // Even vertices have z 0 and odd ones z 1. For k = 1 the quad is 3, 2, 4 and 3, 4, 5, sharing
    // vertices 4 and 5 with the next.
    const uint32_t tri[6] = {b + 1, b, b + 2, b + 1, b + 2, b + 3};
    std::copy(tri, tri + 6, mesh->triangles.begin() + 6 * k);
  }
  mesh->RecalculateBounds();
  filter->mesh = mesh;
}

void CardboardReticle::SetColor(const vec4& color) {
  if (_reticleMaterial) _reticleMaterial->SetColor("_Color", color);
}

void CardboardReticle::SetAngles(bool interactive) {
  // Both angles grow by the same amount, so the ring opens up over a target without getting
  // thicker in angle.
  _reticleInnerAngle = _RETICLE_MIN_INNER_ANGLE + (interactive ? _RETICLE_GROWTH_ANGLE : 0);
  _reticleOuterAngle = _RETICLE_MIN_OUTER_ANGLE + (interactive ? _RETICLE_GROWTH_ANGLE : 0);
}

void CardboardReticle::SetParams(float distance, bool interactive) {
  _reticleDistanceInMeters = std::clamp(distance, _RETICLE_MIN_DISTANCE, _RETICLE_MAX_DISTANCE);
  SetAngles(interactive);
}

void CardboardReticle::ResetParams() {
  _reticleDistanceInMeters = _RETICLE_MAX_DISTANCE;
  SetAngles(false);
}

void CardboardReticle::Update() {
  engine::RaycastHit hit;
  // Both masks go into one cast, so landscape in front of a target hides it.
  if (engine::Physics::Raycast(thisTransform->position(), thisTransform->forward(), hit, shootDistance,
                               ReticleInteractionLayerMask | ReticleLandscapeLayerMask)) {
    // Compared and kept as the collider's own object, so a collider on a child of a moving body
    // is one steady target rather than a new one every frame.
    GameObject* hitObject = hit.collider->gameObject();
    const bool isNew = _gazedAtObject.Get() != hitObject;
    if (isNew) {
      _gazedAtObject = hitObject;
      targetTransform = hitObject;
    }
    // The mask has one bit per layer: an object on layer 8 is interactive when bit 256 is set.
    const bool interactive = (ReticleInteractionLayerMask & (1 << hitObject->layer())) != 0;
    SetParams(hit.distance, interactive);
    // The first frame on a target only enters it; acting on it can happen from the next frame on.
    if (interactive && isNew) {
      OnReticlePointerEnter(hit.distance);
    } else if (interactive) {
      OnReticlePointerHover(hit.point, hit.distance);
    } else {
      if (isNew) OnReticlePointerExit();
      if (GameGlobal::sceneType == SceneType::quarrymark) FreeShot(hit.point);
    }
  } else {
    // Cleared before the exit call, so looking back at the same object later counts as a new visit
    // and restarts the dwell.
    _gazedAtObject.Reset();
    targetTransform.Reset();
    OnReticlePointerExit();
    ResetParams();
  }
  UpdateDiameters();
}

void CardboardReticle::UpdateDiameters() {
  _reticleDistanceInMeters = std::clamp(_reticleDistanceInMeters, _RETICLE_MIN_DISTANCE, _RETICLE_MAX_DISTANCE);
  _reticleInnerAngle = std::max(_reticleInnerAngle, _RETICLE_MIN_INNER_ANGLE);
  _reticleOuterAngle = std::max(_reticleOuterAngle, _RETICLE_MIN_OUTER_ANGLE);
  // Width of the angle seen from 1 m, with degrees turned into radians; it is multiplied by the
  // distance below. An angle of 2 degrees gives about 0.035, or 0.35 at 10 m.
  const float inner = 2 * std::tan(_reticleInnerAngle * 0.017453292f / 2);
  const float outer = 2 * std::tan(_reticleOuterAngle * 0.017453292f / 2);
  // Capped at 1 so a long frame lands on the target size instead of overshooting. Unscaled time
  // keeps the ring easing while the game is paused.
  const float k = std::clamp(Time::unscaledDeltaTime() * _RETICLE_GROWTH_SPEED, 0.0f, 1.0f);
  _reticleInnerDiameter += (inner - _reticleInnerDiameter) * k;
  _reticleOuterDiameter += (outer - _reticleOuterDiameter) * k;
  if (_reticleMaterial) {
    _reticleMaterial->SetFloat("_InnerDiameter", _reticleDistanceInMeters * _reticleInnerDiameter);
    _reticleMaterial->SetFloat("_OuterDiameter", _reticleDistanceInMeters * _reticleOuterDiameter);
    _reticleMaterial->SetFloat("_DistanceInMeters", _reticleDistanceInMeters);
  }
}

bool CardboardReticle::GamepadFire() {
  // The cooldown runs in game time, unlike the dwell, which uses real time. A press during the
  // cooldown is dropped, not saved for later.
  if (!engine::Input::GetButtonDown("Fire1") || !(Time::time() > nextFire)) return false;
  nextFire = Time::time() + fireRate;
  return true;
}

// Decides whether the current target is acted on this frame: by button alone with a gamepad, by
// button or dwell when hand-held, and by dwell alone otherwise.
bool CardboardReticle::Triggered(bool dwellFiresOnce) {
  if (GameGlobal::gameController == GameController::gamepad) return GamepadFire();
  // Hand-held, the fire button (a click, F or Ctrl on a desktop) need not wait for the dwell.
  if (GameGlobal::gameController == GameController::manual && GamepadFire()) {
    // Restarts the dwell, so a click is not followed at once by a dwell shot; for a button it is
    // put out of reach until the next enter.
    gazeStartTime = dwellFiresOnce ? FLT_MAX : Now();
    return true;
  }
  // With a gaze begun at 10 s and a wait of 2 s, this passes just after 12 s.
  if (!(Now() > gazeStartTime + gazeWaitTime)) return false;
  // A button fires once per visit; targets in play re-arm at once.
  gazeStartTime = dwellFiresOnce ? HUGE_VAL : Now();
  return true;
}

bool CardboardReticle::IsShootTarget(const GameObject& target) const {
  return RootTagged(target, "Enemy") || RootTagged(target, "FirstEnemy") || target.CompareTag("Health");
}

void CardboardReticle::SetShooting(bool shooting) {
  if (Player* p = player.Get()) p->isShooting = shooting;
}

void CardboardReticle::OnReticlePointerEnter(float hitDistance) {
  GameObject* target = targetTransform.Get();
  if (!target) return;
  if (GameGlobal::sceneType == SceneType::faunaria) {
    if (RootTagged(*target, "Animal")) {
      SetColor(kAimed);
      if (InGameHUD* hud = InGameHUD::Instance()) hud->ShowMessage(Root(*target)->name());
    }
    // Nothing is fired or pressed in this scene type, so no dwell is started.
    return;
  }
  const GameState state = GameGlobal::gameState;
  if (state == GameState::start && RootTagged(*target, "CurvedCanvas")) {
    SetColor(kAimed);
    gazeStartTime = Now();
    // The previous button shrinks before the new one is recorded, because the call clears the
    // handle.
    if (activeCurvedUiButton && activeCurvedUiButton.Get() != target) DeactivateCurvedUIButtonAnim();
    activeCurvedUiButton = target;
    if (auto* anim = target->GetComponent<CurvedUIButtonAnimation>()) anim->Grow(true);
  } else if (Ending(state) && target->CompareTag("UIButton")) {
    SetColor(kAimed);
    gazeStartTime = Now();
  } else if (state == GameState::play && IsShootTarget(*target)) {
    if (hitDistance <= shootDistance) {
      SetColor(kAimed);
      gazeStartTime = Now();
    }
  } else {
    SetShooting(false);
  }
}

void CardboardReticle::OnReticlePointerHover(const vec3& hitPoint, float hitDistance) {
  GameObject* target = targetTransform.Get();
  if (!target) return;
  if (GameGlobal::sceneType == SceneType::faunaria) {
    // Repeating the enter step is harmless here, as it only sets the colour and shows the name.
    OnReticlePointerEnter(hitDistance);
    return;
  }
  const GameState state = GameGlobal::gameState;
  if (state == GameState::start && RootTagged(*target, "CurvedCanvas")) {
    SetColor(kAimed);
    if (Triggered(true)) {
      // Shrinks the button and forgets it before the level starts.
      DeactivateCurvedUIButtonAnim();
      if (auto* button = target->GetComponent<CurvedUIButton>()) button->StartLevel();
    }
  } else if (Ending(state) && target->CompareTag("UIButton")) {
    SetColor(kAimed);
    if (Triggered(true)) {
      InGameManager* manager = InGameManager::Instance();
      if (manager && target->name() == "btnMenu") {
        manager->MainMenu();
      } else if (manager && target->name() == "btnRestart") {
        manager->RestartGame();
      }
    }
  } else if (state == GameState::play && IsShootTarget(*target)) {
    if (hitDistance > shootDistance) return;
    SetShooting(true);
    SetColor(kAimed);
    if (Triggered(false)) TargetShoot(hitPoint);
  } else {
    // An interactive object with no role in the current state is treated like landscape.
    FreeShot(hitPoint);
  }
}

void CardboardReticle::FreeShot(const vec3& hitPoint) {
  SetShooting(false);
  // Only the gamepad can fire at nothing in particular; a dwell needs a target. The shooting flag
  // set here lasts until a later call clears it.
  if (GameGlobal::gameController == GameController::gamepad && GamepadFire()) {
    SetShooting(true);
    if (Player* p = player.Get()) p->Shoot(hitPoint, false, false);
  }
}

// Runs every frame while the ray hits nothing, so each step must bear being repeated.
void CardboardReticle::OnReticlePointerExit() {
  SetColor(kIdle);
  if (InGameHUD* hud = InGameHUD::Instance()) hud->HideMessage();
  if (GameGlobal::sceneType == SceneType::quarrymark) {
    SetShooting(false);
    if (activeCurvedUiButton) DeactivateCurvedUIButtonAnim();
  }
}

// Applies one shot to the recorded target. A dead enemy returns before the player shoots, so no
// shot is spent on it; a health item is collected without a shot.
void CardboardReticle::TargetShoot(const vec3& pos) {
  GameObject* target = targetTransform.Get();
  if (!target) return;
  GameObject* root = Root(*target);
  Player* p = player.Get();
  if (root->CompareTag("FirstEnemy")) {
    auto* first = root->GetComponent<FirstEnemy>();
    if (!first || first->GetIsDead()) return;
    if (p) p->Shoot(pos, false, true);
    first->Damage();
  } else if (root->CompareTag("Enemy")) {
    auto* enemy = root->GetComponent<Enemy>();
    if (!enemy || enemy->GetIsDead()) return;
    if (p) p->Shoot(pos, false, true);
    enemy->Damage();
  } else if (root->CompareTag("Health")) {
    if (p) p->AddHealth();
    if (auto* health = root->GetComponent<Health>()) health->Deactivate();
  }
}

void CardboardReticle::DeactivateCurvedUIButtonAnim() {
  GameObject* button = activeCurvedUiButton.Get();
  // Cleared even when the button no longer exists, so a stale handle is not kept.
  activeCurvedUiButton.Reset();
  if (!button) return;
  if (auto* anim = button->GetComponent<CurvedUIButtonAnimation>()) anim->Grow(false);
}
