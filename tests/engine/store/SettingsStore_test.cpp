// Both store backends keep the same values; the static access reads defaults for absent keys
// and for keys of the other kind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SettingsService.h"
#include "engine/store/SqliteSettingsStore.h"
#include "tests/engine/store/TempFolder.h"

using namespace engine;

namespace {

// One suite parameter. The factory receives the fixture's folder so that a file store lands inside
// it; the memory factory ignores it. PrintTo makes gtest show the name in failure messages instead
// of the object's raw bytes.
struct Backend {
  const char* name;
  std::function<std::unique_ptr<SettingsStore>(const TempFolder&)> make;
  friend void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.name; }
};

// Runs each TEST_P once per Backend. The folder is declared before the engine, so on teardown the
// engine is destroyed first and the folder is removed only after that. The tests then go through
// the static PlayerPrefs, not through the store itself.
class StoreBackends : public ::testing::TestWithParam<Backend> {
 protected:
  StoreBackends() {
    auto store = GetParam().make(folder);
    // Taken before the move, because the unique_ptr is empty afterwards. It is null when the
    // factory could not open a store, which the first test asserts on.
    raw = store.get();
    engine.AddSystem<SettingsService>(std::move(store));
  }
  TempFolder folder;
  Engine engine;
  SettingsStore* raw = nullptr;
};

TEST_P(StoreBackends, KeepsIntegersAndTexts) {
  ASSERT_NE(raw, nullptr);
  EXPECT_FALSE(PlayerPrefs::HasKey("GameStartCounter"));
  EXPECT_EQ(PlayerPrefs::GetInt("GameStartCounter"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("GameStartCounter", 7), 7);

  EXPECT_TRUE(PlayerPrefs::SetInt("GameStartCounter", 3));
  // The lower end of the 32-bit range: a backend that narrows the value or reserves it as a marker
  // would fail here.
  EXPECT_TRUE(PlayerPrefs::SetInt("Min", INT32_MIN));
  EXPECT_TRUE(PlayerPrefs::SetString("Levels", "AQEAAAA="));
  EXPECT_TRUE(PlayerPrefs::HasKey("GameStartCounter"));
  EXPECT_EQ(PlayerPrefs::GetInt("GameStartCounter"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("Min"), INT32_MIN);
  EXPECT_EQ(PlayerPrefs::GetString("Levels"), "AQEAAAA=");

  // Replacing keeps one value per key.
  EXPECT_TRUE(PlayerPrefs::SetInt("GameStartCounter", 4));
  EXPECT_EQ(PlayerPrefs::GetInt("GameStartCounter"), 4);
}

TEST_P(StoreBackends, OtherKindReadsAsDefault) {
  PlayerPrefs::SetString("Levels", "text");
  // A key of the other kind is still present: the integer read gives the caller's default, while
  // HasKey stays true.
  EXPECT_EQ(PlayerPrefs::GetInt("Levels", -1), -1);
  EXPECT_TRUE(PlayerPrefs::HasKey("Levels"));
  PlayerPrefs::SetInt("Levels", 5);  // a new kind replaces the old one
  EXPECT_EQ(PlayerPrefs::GetString("Levels", "none"), "none");
  EXPECT_EQ(PlayerPrefs::GetInt("Levels"), 5);
}

TEST_P(StoreBackends, KeysAndTextsAreData) {
  // Nothing in a key or a value is read as a command.
  const std::string keys[] = {"'; DROP TABLE settings; --", "", "ключ", "a\"b", std::string("nul\0key", 7)};
  // The length is explicit because the text holds a nul; built from the bare literal it would end
  // there, after 24 of its 29 bytes.
  const std::string text = std::string("line\nbreak, quote ' and \0 nul", 29);
  for (const std::string& key : keys) {
    EXPECT_TRUE(PlayerPrefs::SetString(key, text)) << key;
    EXPECT_EQ(PlayerPrefs::GetString(key), text) << key;
  }
  EXPECT_FALSE(PlayerPrefs::HasKey("nul"));  // the key with a nul is not cut short
  // A plain write after the hostile keys shows that the table behind the store still works.
  EXPECT_TRUE(PlayerPrefs::SetInt("after", 1));
  EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
}

TEST_P(StoreBackends, DeleteRemovesOnlyThatKey) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  EXPECT_TRUE(PlayerPrefs::DeleteKey("a"));
  // Success means the key is gone afterwards, not that something was removed, so a key that was
  // never set also gives true.
  EXPECT_TRUE(PlayerPrefs::DeleteKey("never-set"));
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
  EXPECT_TRUE(PlayerPrefs::DeleteAll());
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

// The last lambda supplies the test name suffix, as in KeepsIntegersAndTexts/Sqlite. gtest needs
// these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    , StoreBackends,
    ::testing::Values(Backend{"Memory", [](const TempFolder&) { return std::make_unique<MemorySettingsStore>(); }},
                      Backend{"Sqlite",
                              [](const TempFolder& f) -> std::unique_ptr<SettingsStore> {
                                // The "game" folder does not exist in the fresh folder, so opening
                                // also has to create the parent directory.
                                return SqliteSettingsStore::Open(f.path() / "game" / "settings.db");
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerPrefs, WithoutAStoreWritesFailAndReadsGiveDefaults) {
  // The error is logged once per process, so the record of earlier messages has to be cleared for
  // the count of 1 below to hold whatever ran before.
  Log::ResetOnce();
  LogCapture log;
  Engine engine;
  EXPECT_FALSE(PlayerPrefs::SetInt("a", 1));
  EXPECT_EQ(PlayerPrefs::GetInt("a", 9), 9);
  EXPECT_EQ(PlayerPrefs::GetString("a", "x"), "x");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(log.Count(LogLevel::Error, "No settings store"), 1);
}

TEST(PlayerPrefs, RefusedWriteKeepsTheOldValue) {
  Engine engine;
  auto store = std::make_unique<MemorySettingsStore>();
  // Kept because the service takes over the store; the test needs it to turn refusal on between
  // two writes.
  MemorySettingsStore* memory = store.get();
  engine.AddSystem<SettingsService>(std::move(store));
  PlayerPrefs::SetInt("a", 1);
  memory->SetRefuseWrites(true);
  EXPECT_FALSE(PlayerPrefs::SetInt("a", 2));
  // A delete counts as a write and is refused too, so the value 1 survives both calls.
  EXPECT_FALSE(PlayerPrefs::DeleteKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

}  // namespace
