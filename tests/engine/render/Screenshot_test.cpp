/*
 * Saves a small image through Screenshot::Save and checks the file's first bytes, or, where saving
 * must fail, the false result and the logged errors. The fixture gives each test a fresh folder
 * and deletes it afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Screenshot.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Returns fewer than n bytes when the file is shorter, and an empty string when it cannot be
// opened, so a comparison fails cleanly.
std::string Head(const fs::path& path, size_t n) {
  std::ifstream file(path, std::ios::binary);
  std::string bytes(n, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(n));
  return bytes.substr(0, static_cast<size_t>(file.gcount()));
}

class ScreenshotTest : public testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir_); }
  void TearDown() override { fs::remove_all(dir_); }
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir_ = fs::temp_directory_path() / ("faunaria-shot-" + std::to_string(getpid()));
  const Texture image_{8, 4, vec4(0.2f, 0.6f, 0.9f, 1)};
};

TEST_F(ScreenshotTest, TheExtensionPicksTheFormat) {
  ASSERT_TRUE(Screenshot::Save(image_, (dir_ / "a.png").string()));
  EXPECT_EQ(Head(dir_ / "a.png", 4), "\x89PNG");
  // Covers the longer spelling and upper case at once.
  ASSERT_TRUE(Screenshot::Save(image_, (dir_ / "b.JPEG").string()));
  EXPECT_EQ(Head(dir_ / "b.JPEG", 2), "\xFF\xD8");
  LogCapture log;
  EXPECT_FALSE(Screenshot::Save(image_, (dir_ / "c.bmp").string()));
  EXPECT_FALSE(fs::exists(dir_ / "c.bmp"));
  EXPECT_EQ(log.Count(LogLevel::Error, ".png or .jpg"), 1);
}

TEST_F(ScreenshotTest, AFullDiskIsReportedAndLeavesNoPartialFile) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  // A name whose writes all fail with "no space left", as on a full disk.
  const fs::path full = dir_ / "full.png";
  fs::create_symlink("/dev/full", full);
  LogCapture log;
  EXPECT_FALSE(Screenshot::Save(image_, full.string()));
  EXPECT_EQ(log.Count(LogLevel::Error, "could not be written"), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "written to"), 0);
  // symlink_status looks at the link itself; following it would find /dev/full, which still
  // exists.
  EXPECT_FALSE(fs::exists(fs::symlink_status(full)));
}

TEST_F(ScreenshotTest, AnEmptyImageOrAMissingFolderIsRefused) {
  LogCapture log;
  EXPECT_FALSE(Screenshot::Save(Texture(), (dir_ / "empty.png").string()));
  EXPECT_FALSE(Screenshot::Save(image_, (dir_ / "no" / "such" / "x.png").string()));
  // Counts errors of any text, so each refusal must log exactly one.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace engine
