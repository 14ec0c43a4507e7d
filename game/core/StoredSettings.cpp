#include "game/core/StoredSettings.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/GameGlobal.h"
#include "game/core/PrefsCodec.h"

using engine::PlayerPrefs;

void StoredSettings::Load() {
  std::vector<int32_t> levels = PrefsCodec::GetIntArray(kLevels, 0, kLevelCount);
  if (levels.size() != static_cast<size_t>(kLevelCount)) {
    engine::Log::Warning("The stored level progress has " + std::to_string(levels.size()) + " of " +
                         std::to_string(kLevelCount) +
                         " levels; the missing ones start locked. The stored value is kept until a level is "
                         "completed.");
    levels.resize(static_cast<size_t>(kLevelCount), 0);
  }
  levels[0] = 1;  // level 1 is always open; not written back
  GameGlobal::levels = std::move(levels);

  const int32_t starts = PlayerPrefs::GetInt(kGameStartCounter, 0);
  // A damaged counter at the top of the range starts again rather than wrapping negative.
  GameGlobal::gameStartCounter = starts < INT32_MAX ? starts + 1 : 1;
  PlayerPrefs::SetInt(kGameStartCounter, GameGlobal::gameStartCounter);

  GameGlobal::showRateMessage = PlayerPrefs::GetInt(kRateMessageEnable, 0) == 0;
}

bool StoredSettings::StoreLevelCompleted(int32_t gameLevel) {
  if (gameLevel < 0 || gameLevel > kLastLevelIndex) {
    engine::Log::Warning("Level index " + std::to_string(gameLevel) + " is not a level; no progress stored.");
    return false;
  }
  const auto open = static_cast<size_t>(gameLevel == kLastLevelIndex ? kLastLevelIndex : gameLevel + 1);
  auto& levels = GameGlobal::levels;
  if (levels.size() <= open) levels.resize(open + 1, 0);
  levels[open] = 1;
  return PrefsCodec::SetIntArray(kLevels, levels);
}
