#pragma once
// The game's shared enumerations; stored and compared as 32-bit integers.
#include <cstdint>

namespace Enums {

enum class GameState : int32_t {
  waiting = 0,
  start = 1,
  play = 2,
  stop = 3,
  paused = 4,
  menu = 5,
  options = 6,
  gameOver = 7,
  missionCompleted = 8,
};

enum class GameMode : int32_t { vr = 0, normal = 1 };

enum class GameController : int32_t { automatic = 0, gamepad = 1, manual = 2 };

enum class SceneType : int32_t { faunaria = 0, quarrymark = 1 };

// Same value order as GameMode: a play scene loads in `vr` exactly when the game mode is `vr`.
enum class SceneLoadMode : int32_t { vr = 0, normal = 1 };

enum class AnimalStates : int32_t {
  idle = 0,
  walk = 1,
  run = 2,
  random = 3,
  combined = 4,
  dead = 5,
  waiting = 6,
  attack = 7,
  none = 8,
};

}  // namespace Enums
