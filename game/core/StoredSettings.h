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

  // Run once at start-up. Always leaves GameGlobal::levels with 9 elements and level 1 open;
  // a damaged or short stored array is logged and read as locked levels, and stays stored as
  // it is until a level is completed.
  static void Load();
  // Opens the level after `gameLevel` (the last level opens itself again) in
  // GameGlobal::levels and stores the whole array. False when the store refused it.
  static bool StoreLevelCompleted(int32_t gameLevel);
};
