#include "game/core/StoredSettings.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/GameGlobal.h"
#include "game/core/PrefsCodec.h"

using engine::PlayerPrefs;

namespace {

// Only 0 and 1 are level states; anything else was not written by the game and reads as locked.
void LockOddValues(std::vector<int32_t>& levels) {
  std::string odd;
  for (size_t i = 1; i < levels.size(); ++i) {
    if (levels[i] == 0 || levels[i] == 1) continue;
    odd += (odd.empty() ? "" : ", ") + std::string("level ") + std::to_string(i + 1) + ": " + std::to_string(levels[i]);
    levels[i] = 0;
  }
  if (!odd.empty()) {
    engine::Log::Warning("The stored level progress holds values other than 0 and 1 (" + odd +
                         "); those levels read as locked.");
  }
}

}  // namespace

void StoredSettings::Load() {
  std::vector<int32_t> levels = PrefsCodec::GetIntArray(kLevels, 0, kLevelCount);
  if (levels.size() != static_cast<size_t>(kLevelCount)) {
    engine::Log::Warning("The stored level progress has " + std::to_string(levels.size()) + " of " +
                         std::to_string(kLevelCount) +
                         " levels; the missing ones start locked. The stored value is kept until a level is "
                         "completed.");
    levels.resize(static_cast<size_t>(kLevelCount), 0);
  }
  LockOddValues(levels);
  levels[0] = 1;  // level 1 is always open; not written back
  GameGlobal::levels = std::move(levels);

  // One step, so two copies starting together count two starts.
  PlayerPrefs::UpdateInt(kGameStartCounter, 0, [](int32_t starts) {
    // A damaged counter at the top of the range starts again rather than wrapping negative.
    GameGlobal::gameStartCounter = starts < INT32_MAX ? starts + 1 : 1;
    return GameGlobal::gameStartCounter;
  });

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
  // Merged with what is stored now: a level another copy of the game opened meanwhile stays
  // open, here too.
  const bool written = PrefsCodec::UpdateIntArray(kLevels, [&](const std::vector<int32_t>& stored) {
    std::vector<int32_t> merged = levels;
    merged.resize(std::max(levels.size(), stored.size()), 0);
    for (size_t i = 0; i < stored.size(); ++i) {
      if (stored[i] == 1) {
        merged[i] = 1;
        if (i < levels.size()) levels[i] = 1;
      } else if (i >= levels.size()) {
        merged[i] = stored[i];  // not ours: kept as it was
      }
    }
    return merged;
  });
  const bool kept = written && !PlayerPrefs::IsTemporary();
  if (!kept) {
    engine::Log::Warning("Level progress could not be saved" +
                         std::string(written ? " (the settings file cannot be used in this run)" : "") + ": level " +
                         std::to_string(open + 1) + " is open for this run only.");
  }
  return kept;
}
