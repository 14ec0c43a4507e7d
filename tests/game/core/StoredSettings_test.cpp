// The stored settings: the array and boolean forms byte for byte, the start-up load on first,
// third and damaged runs, and level progress.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SettingsService.h"
#include "engine/store/SqliteSettingsStore.h"
#include "engine/text/Base64.h"
#include "game/core/GameGlobal.h"
#include "game/core/PrefsCodec.h"
#include "game/core/StoredSettings.h"
#include "tests/engine/store/TempFolder.h"

using namespace engine;
using Levels = std::vector<int32_t>;

namespace {

// Levels 1 and 2 open: type 01, then 01 00 00 00, 01 00 00 00 and 28 bytes of 00.
constexpr const char* kTwoLevelsOpen = "AQEAAAABAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==";

// The settings service owns the store, and the raw pointer, taken before the move, is valid only
// as long as the engine lives. The log capture is built before the constructor body runs, so it
// also sees messages from the set-up.
struct StoredSettingsTest : ::testing::Test {
  StoredSettingsTest() {
    GameGlobal::RestoreStartValues();
    auto owned = std::make_unique<MemorySettingsStore>();
    store = owned.get();
    engine.AddSystem<SettingsService>(std::move(owned));
  }
  Engine engine;
  MemorySettingsStore* store = nullptr;
  LogCapture log;
};

TEST_F(StoredSettingsTest, FirstRun) {
  StoredSettings::Load();
  // Loading gives nine elements, one more than the start values hold, with level 1 opened in
  // memory.
  EXPECT_EQ(GameGlobal::levels, (Levels{1, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(GameGlobal::gameStartCounter, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("GameStartCounter"), 1);
  EXPECT_TRUE(GameGlobal::showRateMessage);
  EXPECT_TRUE(PrefsCodec::GetBool("FirstEnemyLevel", true));
  EXPECT_FALSE(PlayerPrefs::HasKey("Levels"));  // the opened level 1 is not written back
  // Missing keys are normal on a first run, so they must not be reported as damage.
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(StoredSettingsTest, EveryStartCountsOnce) {
  for (int run = 1; run <= 3; ++run) {
    // Putting the start values back imitates a new process: the count can then grow only through
    // the store.
    GameGlobal::RestoreStartValues();
    StoredSettings::Load();
    EXPECT_EQ(GameGlobal::gameStartCounter, run);
  }
  EXPECT_EQ(PlayerPrefs::GetInt("GameStartCounter"), 3);
}

TEST_F(StoredSettingsTest, CounterAtTheTopOfItsRangeStartsAgain) {
  // Adding one to INT32_MAX would overflow, so the count begins again at 1.
  PlayerPrefs::SetInt("GameStartCounter", INT32_MAX);
  StoredSettings::Load();
  EXPECT_EQ(GameGlobal::gameStartCounter, 1);
  PlayerPrefs::SetString("GameStartCounter", "12");  // not an integer: as if absent
  StoredSettings::Load();
  EXPECT_EQ(GameGlobal::gameStartCounter, 1);
}

TEST_F(StoredSettingsTest, CompletingLevelOneStoresTheExampleBlock) {
  StoredSettings::Load();
  // gameLevel counts from 0, so completing 0 is completing level 1, and it opens element 1.
  GameGlobal::gameLevel = 0;
  EXPECT_TRUE(StoredSettings::StoreLevelCompleted(GameGlobal::gameLevel));
  const std::string stored = PlayerPrefs::GetString("Levels");
  EXPECT_EQ(stored, kTwoLevelsOpen);
  auto block = Base64::Decode(stored);
  ASSERT_TRUE(block);
  // 37 bytes are one type byte and nine elements of four bytes each. Element n starts at byte 1 +
  // 4n, so the low bytes of the first two are at 1 and 5.
  std::vector<uint8_t> expected(37, 0);
  expected[0] = 1;
  expected[1] = 1;
  expected[5] = 1;
  EXPECT_EQ(*block, expected);

  // Memory is reset before the second load, so the opened level must come from the stored text.
  GameGlobal::RestoreStartValues();
  StoredSettings::Load();
  EXPECT_EQ(GameGlobal::levels, (Levels{1, 1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(StoredSettingsTest, LastLevelOpensItselfAndNeverTheNinthElement) {
  StoredSettings::Load();
  // Completing a level opens the element after it, except that level 7, the last, has none to open
  // and marks itself. Element 8 is stored but stays 0.
  for (int32_t level = 0; level <= 7; ++level) EXPECT_TRUE(StoredSettings::StoreLevelCompleted(level));
  EXPECT_EQ(GameGlobal::levels, (Levels{1, 1, 1, 1, 1, 1, 1, 1, 0}));
  EXPECT_EQ(PrefsCodec::GetIntArray("Levels", 0, 9), GameGlobal::levels);
  // Indexes outside 0 to 7 are refused and change nothing.
  EXPECT_FALSE(StoredSettings::StoreLevelCompleted(8));
  EXPECT_FALSE(StoredSettings::StoreLevelCompleted(-1));
  EXPECT_EQ(GameGlobal::levels[8], 0);
}

TEST_F(StoredSettingsTest, ArrayFormIsLittleEndianTwosComplement) {
  EXPECT_TRUE(PrefsCodec::SetIntArray("a", {-2, 0x01020304}));
  EXPECT_EQ(PlayerPrefs::GetString("a"), "Af7///8EAwIB");  // 01 | FE FF FF FF | 04 03 02 01
  // The last two arguments are the fill value and length for an absent key, so 0, 0 does not
  // shorten an array that is stored.
  EXPECT_EQ(PrefsCodec::GetIntArray("a", 0, 0), (Levels{-2, 0x01020304}));
  EXPECT_TRUE(PrefsCodec::SetIntArray("empty", {}));
  // An empty array is still written as its lone type byte, which keeps it apart from an absent
  // key: the next read ignores the fill of three fives.
  EXPECT_EQ(PlayerPrefs::GetString("empty"), "AQ==");
  EXPECT_TRUE(PrefsCodec::GetIntArray("empty", 5, 3).empty());
  EXPECT_EQ(PrefsCodec::GetIntArray("absent", 5, 3), (Levels{5, 5, 5}));
  // A negative length gives an empty array.
  EXPECT_TRUE(PrefsCodec::GetIntArray("absent", 5, -1).empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(StoredSettingsTest, DamagedArraysReadEmptyWithTheirMessage) {
  struct Case {
    const char* name;
    std::function<void()> store;
    const char* message;
  };
  // "AQEAAA==" decodes to four bytes, which leaves three after the type byte and so no whole
  // element. "AgEAAAA=" has a fitting length but type 2, and therefore gets the other message.
  const Case cases[] = {
      {"wrong length", [] { PlayerPrefs::SetString("Levels", "AQEAAA=="); }, "Corrupt preference file for Levels"},
      {"empty block", [] { PlayerPrefs::SetString("Levels", ""); }, "Corrupt preference file for Levels"},
      {"not base64", [] { PlayerPrefs::SetString("Levels", "not*base64!"); }, "Corrupt preference file for Levels"},
      {"an integer", [] { PlayerPrefs::SetInt("Levels", 3); }, "Corrupt preference file for Levels"},
      {"type code 2", [] { PlayerPrefs::SetString("Levels", "AgEAAAA="); }, "Levels is not a Int32 array"},
  };
  for (const Case& c : cases) {
    // The log is emptied for each case so that exactly one message can be demanded.
    log.Clear();
    c.store();
    // Damage reads as an empty array and not as nine zeros, so a caller can tell it from an absent
    // key.
    EXPECT_TRUE(PrefsCodec::GetIntArray("Levels", 0, 9).empty()) << c.name;
    ASSERT_EQ(log.lines().size(), 1u) << c.name;
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error) << c.name;
    EXPECT_EQ(log.lines()[0].text, c.message) << c.name;
  }
}

TEST_F(StoredSettingsTest, DamagedLevelsStillOpenLevelOneAndStayStoredUntilProgress) {
  // The first three values cannot be read as an array at all. The last decodes to 13 bytes, the
  // type byte and three elements of 1.
  for (const char* damaged : {"AgEAAAA=", "AQEAAA==", "@@@@", "AQEAAAABAAAAAQAAAA=="}) {
    GameGlobal::RestoreStartValues();
    PlayerPrefs::SetString("Levels", damaged);
    StoredSettings::Load();
    // Whatever could be read, Load must leave nine elements, since other code indexes them
    // directly.
    ASSERT_EQ(GameGlobal::levels.size(), 9u) << damaged;
    EXPECT_EQ(GameGlobal::levels[0], 1) << damaged;
    EXPECT_EQ(PlayerPrefs::GetString("Levels"), damaged);  // nothing stored is lost at start-up
  }
  // The last case was a short but readable array (1, 1, 1): what it held is kept.
  EXPECT_EQ(GameGlobal::levels, (Levels{1, 1, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(log.Count(LogLevel::Warning, "3 of 9 levels"), 1);
  // Completing element 2 opens element 3 and writes all nine elements, which replaces the short
  // array in the store.
  EXPECT_TRUE(StoredSettings::StoreLevelCompleted(2));
  EXPECT_EQ(PrefsCodec::GetIntArray("Levels", 0, 9), (Levels{1, 1, 1, 1, 0, 0, 0, 0, 0}));
}

TEST_F(StoredSettingsTest, StoredLevelOneClosedStillLoadsOpen) {
  PrefsCodec::SetIntArray("Levels", {0, 1, 0, 0, 0, 0, 0, 0, 0});
  StoredSettings::Load();
  EXPECT_EQ(GameGlobal::levels, (Levels{1, 1, 0, 0, 0, 0, 0, 0, 0}));
  // Opening level 1 happens in memory only; the stored 0 is left as it was.
  EXPECT_EQ(PrefsCodec::GetIntArray("Levels", 0, 9)[0], 0);
}

TEST_F(StoredSettingsTest, BooleanReadsTrueOnlyForOne) {
  // nullopt stands for an absent key, the one case in which the default of true is returned. A
  // stored 2 or -1 reads as false.
  const std::pair<std::optional<int32_t>, bool> cases[] = {
      {std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
  for (const auto& [stored, expected] : cases) {
    // Without this the value of the case before would remain, and an absent key could not be
    // tested reliably.
    PlayerPrefs::DeleteKey("FirstEnemyLevel");
    if (stored) PlayerPrefs::SetInt("FirstEnemyLevel", *stored);
    EXPECT_EQ(PrefsCodec::GetBool("FirstEnemyLevel", true), expected) << stored.value_or(-99);
  }
  EXPECT_TRUE(PrefsCodec::SetBool("FirstEnemyLevel", false));
  // The default of -1 shows that a 0 was really written and that the key is not just missing.
  EXPECT_EQ(PlayerPrefs::GetInt("FirstEnemyLevel", -1), 0);
  EXPECT_FALSE(PrefsCodec::GetBool("FirstEnemyLevel", true));
  EXPECT_FALSE(PrefsCodec::GetBool("absent", false));
}

TEST_F(StoredSettingsTest, RatePromptOnlyWhileZero) {
  // An absent key counts as 0, so a new player is still asked.
  const std::pair<std::optional<int32_t>, bool> cases[] = {{std::nullopt, true}, {0, true}, {1, false}, {5, false}};
  for (const auto& [stored, shown] : cases) {
    PlayerPrefs::DeleteKey("RateMessageEnable");
    if (stored) PlayerPrefs::SetInt("RateMessageEnable", *stored);
    StoredSettings::Load();
    EXPECT_EQ(GameGlobal::showRateMessage, shown) << stored.value_or(-99);
  }
}

TEST_F(StoredSettingsTest, StoredValuesOtherThanZeroAndOneReadAsLocked) {
  // Only exactly 1 means open. The largest int and -1 are there to catch a test for "not zero" or
  // "greater than zero".
  PrefsCodec::SetIntArray("Levels", {1, 2, -1, 1, 0, 2147483647, 1, 0, 0});
  StoredSettings::Load();
  EXPECT_EQ(GameGlobal::levels, (Levels{1, 0, 0, 1, 0, 0, 1, 0, 0}));
  for (int level = 0; level < 8; ++level) EXPECT_EQ(GameGlobal::IsLevelOpen(level), GameGlobal::levels[level] == 1);
  // Messages number the levels from 1, so element 1 holding 2 appears as "level 2: 2". The three
  // bad values share one warning.
  EXPECT_EQ(log.Count(LogLevel::Warning, "level 2: 2, level 3: -1, level 6: 2147483647"), 1);
  // Stored as they were until progress is made.
  EXPECT_EQ(PrefsCodec::GetIntArray("Levels", 0, 9)[1], 2);
}

TEST_F(StoredSettingsTest, EveryProgressThatCannotBeKeptIsLogged) {
  StoredSettings::Load();
  // Writes are refused only after Load, which stores the start counter itself.
  store->SetRefuseWrites(true);
  for (int level = 0; level < 3; ++level) EXPECT_FALSE(StoredSettings::StoreLevelCompleted(level));
  EXPECT_EQ(log.Count(LogLevel::Warning, "Level progress could not be saved"), 3);
  // The third completion, element 2, opens element 3, which the message calls level 4.
  EXPECT_EQ(log.Count(LogLevel::Warning, "level 4 is open for this run only"), 1);
}

TEST(StoredSettingsStandIn, ProgressOnAStandInStoreIsNotKept) {
  GameGlobal::RestoreStartValues();
  Engine engine;
  // This memory store is given a file path, unlike the fixture's, and progress written to it must
  // then be reported as not kept.
  engine.AddSystem<SettingsService>(std::make_unique<MemorySettingsStore>(SettingValues{}, "/nowhere/settings.db"));
  LogCapture log;
  StoredSettings::Load();
  EXPECT_FALSE(StoredSettings::StoreLevelCompleted(0));
  EXPECT_EQ(GameGlobal::levels[1], 1);
  EXPECT_EQ(PrefsCodec::GetIntArray("Levels", 0, 9)[1], 1);  // kept in memory for the run
  EXPECT_EQ(log.Count(LogLevel::Warning, "cannot be used in this run"), 1);
}

// Two copies of the game on one settings file.
struct TwoCopies : ::testing::Test {
  TwoCopies() {
    GameGlobal::RestoreStartValues();
    engine.AddSystem<SettingsService>(SqliteSettingsStore::Open(folder.path() / "settings.db"));
    other = SqliteSettingsStore::Open(folder.path() / "settings.db");
  }
  TempFolder folder;
  Engine engine;
  std::unique_ptr<SqliteSettingsStore> other;  // the other copy's own connection
};

TEST_F(TwoCopies, ALevelOpenedByTheOtherCopyStaysOpen) {
  StoredSettings::Load();  // this copy: only level 1 open
  // Meanwhile the other copy completes level 4, opening level 5.
  ASSERT_TRUE(other->Set("Levels", std::string("AQEAAAAAAAAAAAAAAAAAAAABAAAAAAAAAAAAAAAAAAAAAAAAAA==")));
  // This copy reads the other's write from the store at once, while its own GameGlobal::levels
  // still has only level 1 open.
  ASSERT_EQ(PrefsCodec::GetIntArray("Levels", 0, 9), (Levels{1, 0, 0, 0, 1, 0, 0, 0, 0}));
  // The stored array has to be read again and combined with the one in memory. Writing memory
  // alone would close level 5 again.
  EXPECT_TRUE(StoredSettings::StoreLevelCompleted(0));
  EXPECT_EQ(PrefsCodec::GetIntArray("Levels", 0, 9), (Levels{1, 1, 0, 0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(GameGlobal::levels, (Levels{1, 1, 0, 0, 1, 0, 0, 0, 0}));
}

TEST_F(TwoCopies, EachStartIsCounted) {
  StoredSettings::Load();
  // This copy's load stored 1, and six more starts make 7. The next load must add to that and not
  // to its own earlier count, which gives 8.
  ASSERT_TRUE(other->Set("GameStartCounter", 7));  // the other copy started meanwhile, six times
  GameGlobal::RestoreStartValues();
  StoredSettings::Load();
  EXPECT_EQ(GameGlobal::gameStartCounter, 8);
  EXPECT_EQ(other->Get("GameStartCounter"), SettingValue(8));
}

TEST_F(StoredSettingsTest, RefusedWritesReportFalseAndKeepMemory) {
  StoredSettings::Load();
  store->SetRefuseWrites(true);
  EXPECT_FALSE(PrefsCodec::SetBool("FirstEnemyLevel", false));
  EXPECT_FALSE(StoredSettings::StoreLevelCompleted(0));
  EXPECT_EQ(GameGlobal::levels[1], 1);  // the game goes on with what it has in memory
  store->SetRefuseWrites(false);
  // Allowing writes again does not bring the refused one back, and Load never wrote this key, so
  // it is still absent.
  EXPECT_FALSE(PlayerPrefs::HasKey("Levels"));
}

}  // namespace
