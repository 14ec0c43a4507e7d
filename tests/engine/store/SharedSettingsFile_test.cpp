// Copies of the game on one settings file: starting together on a new file, every copy uses
// it; counting together, no count is lost.
#include <gtest/gtest.h>

#include "engine/store/SqliteSettingsStore.h"
#include "tests/engine/store/ChildProcess.h"
#include "tests/engine/store/SqliteStoreFixture.h"

using namespace engine;

namespace {

TEST_F(SqliteStore, CopiesStartingTogetherShareOneFileAndCountEveryStart) {
  constexpr int kCopies = 4;
  constexpr int kCounts = 40;
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> copies;
  for (int copy = 0; copy < kCopies; ++copy) {
    copies.push_back(Fork([&] {
      close(go[1]);
      char c;
      if (read(go[0], &c, 1) != 0) _exit(2);  // all start when the pipe closes
      auto store = SqliteSettingsStore::Open(path());
      if (!store) _exit(3);
      for (int i = 0; i < kCounts; ++i) {
        const bool kept = store->Update("GameStartCounter", [](const std::optional<SettingValue>& current) {
          const auto* n = current ? std::get_if<int32_t>(&*current) : nullptr;
          return SettingValue((n ? *n : 0) + 1);
        });
        if (!kept) _exit(4);
      }
      _exit(0);
    }));
  }
  close(go[0]);
  close(go[1]);
  for (const pid_t pid : copies) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
  }
  EXPECT_TRUE(AsideFiles().empty());
  auto store = SqliteSettingsStore::Open(path());
  ASSERT_TRUE(store);
  EXPECT_EQ(store->Get("GameStartCounter"), SettingValue(kCopies * kCounts));
}

}  // namespace
