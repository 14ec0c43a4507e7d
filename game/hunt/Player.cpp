/*
 * Moves the player and passes hits, shots and healing on to the HUD, the audio and the gun. Update
 * records the position and then calls Move, which picks a control scheme from the game mode, scene
 * and controller; LateUpdate brings the audio object along afterwards. The trigger callbacks set
 * isSlowWalk, which CanWalk reads to cut walking to a creep. Health and game state live in
 * GameGlobal, so Damage ends the game for the other classes by writing there.
 */
#include "game/hunt/Player.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameGlobal.h"
#include "game/hunt/InGameHUD.h"
#include "game/hunt/PlayerGun.h"
#include "game/input/UIMobileJoystick.h"

using Enums::GameController;
using Enums::GameMode;
using Enums::GameState;
using Enums::SceneType;
using engine::vec3;

namespace {

constexpr float kWalkSpeed = 2;
constexpr float kCreep = 0.01f;  // keeps the controller moving so gravity still acts
constexpr float kJoystickTurnRate = 14 * 4;  // degrees per second at full deflection

// From 100 health, level 0 allows four hits, level 1 three (65, 30, then below zero) and higher
// levels two.
int DamageForLevel(int level) { return level == 0 ? 25 : (level == 1 ? 35 : 50); }

engine::vec2 JoystickDirection() {
  UIMobileJoystick* stick = UIMobileJoystick::Instance();
  return stick ? stick->moveDirection : engine::vec2(0);
}

}  // namespace

void Player::Awake() {
  thisTransform = transform();
  characterController = GetComponent<engine::CharacterController>();
  if (GameGlobal::sceneType == SceneType::quarrymark && bloodImpact) {
    bloodImpactParticle = bloodImpact->GetComponentInChildren<engine::ParticleSystem>(true);
    if (engine::ParticleSystem* p = bloodImpactParticle.Get()) p->Stop();
  }
}

void Player::Start() {
  engine::Application::SetTargetFrameRate(100);
  // Pointer events come from the gaze, not from the camera.
  if (engine::Camera* camera = engine::Camera::main()) camera->eventMask = 0;
  if (AudioManager* audio = AudioManager::Instance()) {
    audioManagerTransform = audio->transform();
    if (GameGlobal::sceneType == SceneType::faunaria) audio->playRandomSound = true;
  }
}

void Player::Update() {
  // Taken before Move, so GetPosition returns where the player stood at the start of this frame's
  // step.
  thisPosition = thisTransform->position();
  Move();
}

vec3 Player::CameraDirection(float h, float v) const {
  engine::Transform* camera = vrCamera.Get();
  return camera ? camera->TransformDirection(vec3(h, 0, v)) : vec3(h, 0, v);
}

void Player::SimpleMove(const vec3& velocity) {
  if (engine::CharacterController* c = characterController.Get()) c->SimpleMove(velocity);
}

// VR walks only in the free-roam scene and only during play or after a completed mission. The
// other modes make no state check here: the stick walks in the free-roam scene and turns the view
// elsewhere.
void Player::Move() {
  const GameState state = GameGlobal::gameState;
  if (GameGlobal::gameMode == GameMode::vr) {
    if (state != GameState::play && state != GameState::missionCompleted) return;
    if (GameGlobal::sceneType != SceneType::faunaria) return;
    switch (GameGlobal::gameController) {
      case GameController::automatic: {
        engine::Transform* camera = vrCamera.Get();
        const vec3 forward = camera ? camera->forward() : engine::math::kForward;
        SimpleMove((CanWalk() ? kWalkSpeed : kCreep) * forward);
        break;
      }
      case GameController::gamepad: {
        // A blocked walk feeds the creep value in as the axis input, so the requested speed per
        // axis is 2 * 0.01 = 0.02.
        const float h = CanWalk() ? engine::Input::GetAxis("Horizontal") : kCreep;
        const float v = CanWalk() ? engine::Input::GetAxis("Vertical") : kCreep;
        SimpleMove(kWalkSpeed * CameraDirection(h, v));
        break;
      }
      case GameController::manual: break;
    }
    return;
  }
  const engine::vec2 stick = JoystickDirection();
  if (GameGlobal::sceneType == SceneType::faunaria) {
    // On a desktop the keys and a gamepad's left stick walk as the touch stick does.
    const engine::vec2 walk = glm::clamp(
        stick + engine::vec2(engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical")), -1.0f, 1.0f);
    // The clamp keeps stick and keys from adding up: 0.7 from the stick plus 1 from a key is 1.7,
    // cut to 1. Each axis is clamped by itself, so a full diagonal has length 1.41.
    const float h = CanWalk() ? walk.x : kCreep;
    const float v = CanWalk() ? walk.y : kCreep;
    SimpleMove(kWalkSpeed * CameraDirection(h, v));
  } else if (stick.x != 0) {
    // Outside the free-roam scene the player stays in place and only turns. A stick at 0.5 gives
    // 56 * 0.5 = 28 degrees per second.
    if (engine::Transform* container = vrCameraContainer.Get()) {
      container->Rotate(engine::math::kUp, kJoystickTurnRate * engine::Time::deltaTime() * stick.x, engine::Space::Self);
    }
  }
}

void Player::LateUpdate() {
  // Local positions are copied, so the two objects coincide in the world only if their parents
  // share the same space.
  if (engine::Transform* audio = audioManagerTransform.Get()) audio->SetLocalPosition(thisTransform->localPosition());
}

void Player::Shoot(const vec3& v3, bool isDead, bool showBlood) {
  // With shooting off, the whole request is dropped: no blood, flash or sound. With it on, a hit
  // on a dead target skips the blood, but the gun still fires.
  if (!isShooting) return;
  if (!isDead && showBlood) {
    if (engine::Transform* blood = bloodImpact.Get()) {
      blood->SetPositionAndRotation(v3, thisTransform->rotation());
      if (engine::ParticleSystem* p = bloodImpactParticle.Get()) p->Play();
    }
  }
  if (PlayerGun* gun = playerGun.Get()) gun->Shoot();
}

void Player::Damage() {
  AudioManager* audio = AudioManager::Instance();
  InGameHUD* hud = InGameHUD::Instance();
  if (audio) audio->PlayPain();
  if (hud) hud->ShowBlood();
  GameGlobal::health -= DamageForLevel(GameGlobal::gameLevel);
  if (GameGlobal::health > 0) {
    if (hud) hud->ShowHealth();
    return;
  }
  // Health is cut to 0 before the HUD is told, so an overshoot such as 30 - 35 = -5 does not
  // remain in the shared value.
  GameGlobal::health = 0;
  GameGlobal::gameState = GameState::gameOver;
  if (hud) {
    hud->ShowHealth();
    hud->ShowDead();
  }
  if (audio) audio->PlayDeadEffect();
}

void Player::AddHealth() {
  // The cap holds healing at 100: 90 + 25 stays 100, not 115.
  GameGlobal::health = std::min(GameGlobal::health + 25, 100);
  if (InGameHUD* hud = InGameHUD::Instance()) hud->ShowHealth();
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayHealth();
}

void Player::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject()->CompareTag("Animal")) isSlowWalk = true;
}

// Repeats the flag while contact lasts. If two animals touch the player and one leaves,
// OnTriggerExit clears the flag and the next call here sets it again.
void Player::OnTriggerStay(engine::Collider& other) {
  if (other.gameObject()->CompareTag("Animal")) isSlowWalk = true;
}

void Player::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject()->CompareTag("Animal")) isSlowWalk = false;
}
