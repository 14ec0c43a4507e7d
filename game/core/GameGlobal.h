#pragma once
// The game-wide state: lives for the whole run and is the only channel between scenes.
// Nothing here is stored by itself; the settings load fills some fields at start-up.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/Enums.h"

class GameGlobal {
 public:
  static inline std::string sceneName = "PlayQuarrymark";
  static inline Enums::SceneLoadMode sceneLoadMode = Enums::SceneLoadMode::vr;
  static inline int32_t gameStartCounter = 0;
  static inline Enums::GameMode gameMode = Enums::GameMode::vr;
  static inline Enums::GameController gameController = Enums::GameController::automatic;
  static inline Enums::GameState gameState = Enums::GameState::start;
  static inline Enums::SceneType sceneType = Enums::SceneType::faunaria;
  // Element i = 1: level i+1 is open. Eight elements until the settings load replaces it with
  // the stored nine.
  static inline std::vector<int32_t> levels = {1, 0, 0, 0, 0, 0, 0, 0};
  static inline int32_t gameLevel = 0;
  static inline int32_t health = 100;
  static inline int32_t scoreMax = 50;
  static inline bool showRateMessage = true;

  // True while the time scale is below 0.1.
  static bool IsGamePaused();
  // True when the level of index `level` (0..7) is open: its element of `levels` is 1. Every
  // other value is locked, for the level canvas and the start of a level alike.
  static bool IsLevelOpen(int32_t level);

  // Puts every field back to its start-of-run value; for tests, which run many "runs" in one
  // process.
  static void RestoreStartValues();
};
