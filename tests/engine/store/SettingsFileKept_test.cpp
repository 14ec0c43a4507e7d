// A healthy settings file that cannot be used is never moved or changed: the game runs on a
// stand-in memory store that starts from what could be read, and says so once with what the
// player can do. Only a file that is not a database, or fails the integrity check, is moved.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/store/SettingsService.h"
#include "engine/store/SqliteSettingsStore.h"
#include "tests/engine/store/ChildProcess.h"
#include "tests/engine/store/SqliteStoreFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// What a start of the game made of the file, told by the child that tried it.
std::string TryToStart(const fs::path& path, const std::function<void()>& restrict) {
  return RunInChild([&] {
    restrict();
    Log::ResetOnce();
    LogCapture log;
    auto store = SettingsService::OpenFileOrMemory(path);
    const auto a = store->Get("a");
    const bool keepsWrites = store->Set("b", 2) && store->Get("b") == SettingValue(2);
    std::string report = std::string(store->temporary() ? "temporary" : "file") + "|" +
                         (a ? std::to_string(std::get<int32_t>(*a)) : "-") + "|" + (keepsWrites ? "keeps" : "drops") +
                         "|" + std::to_string(log.Count(LogLevel::Warning, "kept in memory for this run only"));
    for (const LogLine& line : log.lines()) report += "\n" + line.text;
    return report;
  });
}

TEST_F(SqliteStore, HealthyFilesThatCannotBeUsedAreLeftAlone) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> before;  // as the test's own user
    std::function<void()> restrict;               // in the starting copy only
    const char* expected;                         // temporary | value of "a" read | writes | notices
    const char* advice;
  };
  const Case cases[] = {
      {"read-only (444)", [](const fs::path& p) { fs::permissions(p, fs::perms(0444)); },
       [] { BecomeAPlayer(); }, "temporary|1|keeps|1", "make it writable"},
      {"no access (000)", [](const fs::path& p) { fs::permissions(p, fs::perms::none); },
       [] { BecomeAPlayer(); }, "temporary|-|keeps|1", "give yourself access"},
      {"disk full", [](const fs::path&) {}, [] { FillTheDisk(0); }, "temporary|-|keeps|1", "the disk is full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(path().parent_path());
    {
      auto store = SqliteSettingsStore::Open(path());
      ASSERT_TRUE(store);
      ASSERT_TRUE(store->Set("a", 1));
    }
    // A player's own folders: the file's folder is writable, as the file's modes alone matter.
    fs::permissions(folder.path(), fs::perms(0777));
    fs::permissions(path().parent_path(), fs::perms(0777));
    const std::string bytes = ReadFile(path());
    c.before(path());

    const std::string report = TryToStart(path(), c.restrict);
    EXPECT_EQ(report.substr(0, report.find('\n')), c.expected) << report;
    EXPECT_NE(report.find(c.advice), std::string::npos) << report;
    EXPECT_NE(report.find("left as it is"), std::string::npos) << report;

    fs::permissions(path(), fs::perms(0644));
    EXPECT_EQ(ReadFile(path()), bytes);
    EXPECT_TRUE(AsideFiles().empty());
    auto reopened = SqliteSettingsStore::Open(path());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->Get("a"), SettingValue(1));
    EXPECT_FALSE(reopened->Get("b"));  // the stand-in's writes stayed in memory
  }
}

TEST_F(SqliteStore, AFileLockedByAnotherProgramIsLeftAlone) {
  {
    auto store = SqliteSettingsStore::Open(path());
    ASSERT_TRUE(store && store->Set("a", 1));
  }
  int locked[2], release[2];
  ASSERT_EQ(pipe(locked), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t holder = Fork([&] {
    sqlite3* db = nullptr;
    sqlite3_open(path().c_str(), &db);
    // Holds the file for longer than the game waits, as a stuck copy would.
    sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT OR REPLACE INTO settings VALUES('x', 1);",
                 nullptr, nullptr, nullptr);
    char c = 1;
    if (write(locked[1], &c, 1) != 1 || read(release[0], &c, 1) < 0) _exit(1);
    _exit(0);
  });
  char c;
  ASSERT_EQ(read(locked[0], &c, 1), 1);
  const std::string report = TryToStart(path(), [] {});
  c = 1;
  ASSERT_EQ(write(release[1], &c, 1), 1);
  waitpid(holder, nullptr, 0);

  EXPECT_EQ(report.substr(0, report.find('\n')), "temporary|-|keeps|1") << report;
  EXPECT_NE(report.find("close that and start the game again"), std::string::npos) << report;
  EXPECT_TRUE(AsideFiles().empty());
  auto reopened = SqliteSettingsStore::Open(path());
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->Get("a"), SettingValue(1));
}

TEST_F(SqliteStore, ADirectoryInTheWayIsLeftAlone) {
  fs::create_directories(path() / "inside");
  std::ofstream(path() / "inside" / "note.txt") << "keep me";
  LogCapture log;
  auto store = SettingsService::OpenFileOrMemory(path());
  EXPECT_TRUE(store->temporary());
  EXPECT_TRUE(store->Set("a", 1));
  EXPECT_EQ(ReadFile(path() / "inside" / "note.txt"), "keep me");
  EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(SqliteStore, AFileThatFailsTheIntegrityCheckIsMovedAside) {
  {
    auto store = SqliteSettingsStore::Open(path());
    ASSERT_TRUE(store);
    for (int i = 0; i < 400; ++i) ASSERT_TRUE(store->Set("key" + std::to_string(i), std::string(200, 'v')));
  }
  // Scribble over pages in the middle, leaving the header whole: still a database, but a
  // damaged one.
  std::string bytes = ReadFile(path());
  ASSERT_GT(bytes.size(), 8u * 4096);
  for (size_t i = 3 * 4096; i < 6 * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
  std::ofstream(path(), std::ios::binary | std::ios::trunc) << bytes;

  LogCapture log;
  auto store = SqliteSettingsStore::Open(path());
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->Get("key0"));  // a new, empty store
  const auto aside = AsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(aside[0]), bytes);
  EXPECT_EQ(log.Count(LogLevel::Warning, "is damaged"), 1);
}

TEST_F(SqliteStore, WritesThatFailLaterAreLoggedEveryTime) {
  {
    auto store = SqliteSettingsStore::Open(path());
    ASSERT_TRUE(store && store->Set("a", 1));
  }
  const std::string report = RunInChild([&] {
    Log::ResetOnce();
    LogCapture log;
    auto store = SqliteSettingsStore::Open(path());
    if (!store) return std::string("not opened");
    FillTheDisk(0);  // the disk fills up in the middle of the game
    int refused = 0;
    for (int i = 0; i < 5; ++i) refused += store->Set("b", i) ? 0 : 1;
    refused += store->Update("a", [](const auto&) { return SettingValue(9); }) ? 0 : 1;
    return std::to_string(refused) + "|" + std::to_string(log.Count(LogLevel::Error, "failed to write")) + "|" +
           std::to_string(log.Count(LogLevel::Error, "(4 times so far)"));
  });
  EXPECT_EQ(report, "6|3|1");
  auto reopened = SqliteSettingsStore::Open(path());
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->Get("a"), SettingValue(1));
  EXPECT_TRUE(AsideFiles().empty());
}

}  // namespace
