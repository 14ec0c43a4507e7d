/*
 * Reads pause and level state straight from the shared fields and the engine's time scale, and
 * resets those fields.
 */
#include "game/core/GameGlobal.h"

#include "engine/core/Time.h"

bool GameGlobal::IsGamePaused() { return engine::Time::timeScale() < 0.1f; }

bool GameGlobal::IsLevelOpen(int32_t level) {
  // The range checks come first, so a negative or too large index reads as locked.
  return level >= 0 && static_cast<size_t>(level) < levels.size() && levels[static_cast<size_t>(level)] == 1;
}

// These values must match the initialisers in the header.
void GameGlobal::RestoreStartValues() {
  sceneName = "PlayQuarrymark";
  sceneLoadMode = Enums::SceneLoadMode::vr;
  gameStartCounter = 0;
  gameMode = Enums::GameMode::vr;
  gameController = Enums::GameController::automatic;
  gameState = Enums::GameState::start;
  sceneType = Enums::SceneType::faunaria;
  levels = {1, 0, 0, 0, 0, 0, 0, 0};
  gameLevel = 0;
  health = 100;
  scoreMax = 50;
  showRateMessage = true;
}
