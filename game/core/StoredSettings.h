#pragma once
// The values the game keeps between runs: their keys, the start-up load into GameGlobal, and
// the write of level progress.
#include <cstdint>

class StoredSettings {
 public:
  // Text: the level array (element i = 1 when level i+1 is open).
  static constexpr const char* kLevels = "Levels";
  // Integer: how many times the app has started.
  static constexpr const char* kGameStartCounter = "GameStartCounter";
  // Integer: 0 while the rating prompt may be shown, 1 once it was answered for good.
  static constexpr const char* kRateMessageEnable = "RateMessageEnable";
  // Boolean: the first-enemy introduction of level 1 is still due (absent reads as true).
  static constexpr const char* kFirstEnemyLevel = "FirstEnemyLevel";
  static constexpr int kLevelCount = 9;
  static constexpr int kLastLevelIndex = 7;

  // Run once at start-up. Always leaves GameGlobal::levels with 9 elements of 0 or 1 and level
  // 1 open; a damaged or short stored array, or stored values other than 0 and 1, are logged
  // and read as locked levels, and stay stored as they are until a level is completed. The
  // start is counted in one step with the stored count, so copies starting together count
  // each start.
  static void Load();
  // Opens the level after `gameLevel` (the last level opens itself again) in
  // GameGlobal::levels and stores the array merged with what is stored at that moment, in one
  // step: levels another copy of the game opened stay open (and open here too). False, and
  // logged each time, when the progress was not kept beyond this run.
  static bool StoreLevelCompleted(int32_t gameLevel);
};
