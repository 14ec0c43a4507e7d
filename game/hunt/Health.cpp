/*
 * Lowers an active pickup a little each frame, and parks it hidden once it is too low or the level
 * has ended. Awake hides it and clears isActive, so a drop needs both the object shown and
 * SetIsActive(true), or Update leaves it where it is.
 */
#include "game/hunt/Health.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/GameGlobal.h"

namespace {
const engine::vec3 kParked{0, 0, -999};
}

void Health::Awake() {
  thisTransform = transform();
  isActive = false;
  gameObject()->SetActive(false);
}

void Health::Update() {
  if (GameGlobal::gameState == Enums::GameState::gameOver ||
      GameGlobal::gameState == Enums::GameState::missionCompleted) {
    Deactivate();
    return;
  }
  if (!isActive) return;
  if (thisTransform->position().y < -5) {
    Deactivate();
  } else {
    thisTransform->Translate(fallDownDirection * engine::Time::deltaTime());
  }
}

void Health::Deactivate() {
  isActive = false;
  thisTransform->SetPosition(kParked);
  gameObject()->SetActive(false);
}
