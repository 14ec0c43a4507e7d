// The file store: values survive the writer process, a killed writer loses nothing it was
// told was kept, and a damaged file is moved aside rather than thrown away.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SettingsService.h"
#include "engine/store/SqliteSettingsStore.h"
#include "tests/engine/store/ChildProcess.h"
#include "tests/engine/store/SqliteStoreFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST_F(SqliteStore, ValuesSurviveTheWriterProcess) {
  // The child reports through its exit code, since a failed gtest expectation inside it would not
  // reach the parent's results.
  const pid_t writer = Fork([&] {
    auto store = SqliteSettingsStore::Open(path());
    if (!store || !store->Set("GameStartCounter", 3) || !store->Set("Levels", std::string("AQEAAAA="))) _exit(1);
    _exit(0);  // no close: only what each write made durable counts
  });
  int status = 0;
  // The wait comes before the reopening, so the values are read when the writer is gone and can no
  // longer supply them from its own memory.
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  auto store = SqliteSettingsStore::Open(path());
  ASSERT_TRUE(store);
  EXPECT_EQ(store->Get("GameStartCounter"), SettingValue(3));
  EXPECT_EQ(store->Get("Levels"), SettingValue(std::string("AQEAAAA=")));
}

TEST_F(SqliteStore, KilledWriterLosesNothingAcknowledged) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t writer = Fork([&] {
    // Each process closes the pipe end it does not use. If the parent kept its copy of the write
    // end, its read would block for good after an early death of the writer instead of reporting
    // end of file.
    close(pipeEnds[0]);
    auto store = SqliteSettingsStore::Open(path());
    for (int32_t i = 0;; ++i) {
      // A failed open or write ends the child, the pipe closes, and the parent's loop stops early,
      // so the check for 150 fails.
      if (!store || !store->Set("key" + std::to_string(i), i)) _exit(1);
      // Acknowledge only after Set returned.
      if (write(pipeEnds[1], &i, sizeof i) != sizeof i) _exit(1);
    }
  });
  close(pipeEnds[1]);
  int32_t acknowledged = -1;
  // The limit is tested before each read, so the loop stops right after receiving 150. That
  // acknowledges the 151 keys key0 to key150. The writer may have stored more by then; those are
  // not checked.
  for (int32_t got; acknowledged < 150 && read(pipeEnds[0], &got, sizeof got) == sizeof got;) acknowledged = got;
  // The writer is most likely in the middle of its next write now.
  kill(writer, SIGKILL);
  int status = 0;
  waitpid(writer, &status, 0);
  close(pipeEnds[0]);
  ASSERT_EQ(acknowledged, 150);
  // Confirms that the writer died from the signal and did not leave by one of its own exits.
  ASSERT_TRUE(WIFSIGNALED(status));

  auto store = SqliteSettingsStore::Open(path());
  ASSERT_TRUE(store);
  for (int32_t i = 0; i <= acknowledged; ++i) {
    ASSERT_EQ(store->Get("key" + std::to_string(i)), SettingValue(i)) << i;
  }
  // What a killed writer leaves behind has to open as a sound store, not be taken for a damaged
  // one.
  EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(SqliteStore, DamagedFileIsMovedAsideAndKept) {
  // An ofstream does not create directories, so the parent has to exist before the garbage can be
  // written.
  fs::create_directories(path().parent_path());
  const std::string garbage = "this is not a database, but somebody's bytes all the same\n" + std::string(4000, 'x');
  // The temporary stream closes at the end of this statement, so all bytes are written out before
  // the store is opened.
  std::ofstream(path(), std::ios::binary) << garbage;

  LogCapture log;
  auto store = SqliteSettingsStore::Open(path());
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->Set("GameStartCounter", 1));
  EXPECT_EQ(store->Get("GameStartCounter"), SettingValue(1));

  const auto aside = AsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(aside[0]), garbage);
  // The warning has to contain the full path of the moved file, so that its owner can find it.
  EXPECT_EQ(log.Count(LogLevel::Warning, aside[0].string()), 1);
}

TEST_F(SqliteStore, TwoDamagedStartsKeepBothOldFiles) {
  fs::create_directories(path().parent_path());
  // Each round overwrites whatever lies at the path, including the new store from the round
  // before. The second move must pick another name, or it would replace the first damaged file.
  for (const char* content : {"first damage", "second damage"}) {
    std::ofstream(path(), std::ios::binary | std::ios::trunc) << content << std::string(1000, '!');
    LogCapture log;
    ASSERT_TRUE(SqliteSettingsStore::Open(path()));
  }
  EXPECT_EQ(AsideFiles().size(), 2u);
}

TEST_F(SqliteStore, UnwritableFolderFallsBackToMemoryOnce) {
  // A plain file where the folder should be: nothing can be made under it (also as root).
  std::ofstream(folder.path() / "faunaria") << "a file";
  Log::ResetOnce();
  LogCapture log;
  auto first = SettingsService::OpenFileOrMemory(path());
  // The second attempt meets the same obstacle, yet the count below stays at 1 because the warning
  // is given once.
  auto second = SettingsService::OpenFileOrMemory(path());
  EXPECT_TRUE(first->location().starts_with("memory"));
  EXPECT_TRUE(first->temporary());
  EXPECT_TRUE(first->Set("a", 1));
  EXPECT_EQ(log.Count(LogLevel::Warning, "kept in memory for this run only"), 1);
  // The fallback must leave the obstructing file as it was.
  EXPECT_EQ(ReadFile(folder.path() / "faunaria"), "a file");
}

TEST(SettingsPath, FollowsTheDataFolderConvention) {
  TempFolder folder;
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied because the pointer from getenv may no longer be valid after setenv. The pointer itself
  // serves later only as a flag for whether the variable was set.
  const std::string savedXdg = oldXdg ? oldXdg : "";
  const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";

  setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
  EXPECT_EQ(SettingsService::DefaultPath("faunaria"), folder.path() / "faunaria" / "settings.db");
  setenv("HOME", "/home/player", 1);
  // A relative data folder is not used; the path is then built from HOME and .local/share.
  for (const char* ignored : {"", "relative/data"}) {
    setenv("XDG_DATA_HOME", ignored, 1);
    EXPECT_EQ(SettingsService::DefaultPath("faunaria"), fs::path("/home/player/.local/share/faunaria/settings.db"));
  }
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  // With neither variable there is no place to derive a path from, and the result is an empty
  // path.
  EXPECT_TRUE(SettingsService::DefaultPath("faunaria").empty());

  // The environment belongs to the whole process, so later tests would see these changes. A
  // variable that was unset at the start stays unset.
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  if (!savedHome.empty()) setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
