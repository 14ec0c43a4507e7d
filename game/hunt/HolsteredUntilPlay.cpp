/*
 * Hides the model in the start state and shows it otherwise, switching only on a change.
 */
#include "game/hunt/HolsteredUntilPlay.h"

#include "game/core/GameGlobal.h"

void HolsteredUntilPlay::LateUpdate() {
  engine::GameObject* m = model.Get();
  if (!m) return;
  const bool choosing = GameGlobal::gameState == Enums::GameState::start;
  if (m->activeSelf() == choosing) m->SetActive(!choosing);
}
