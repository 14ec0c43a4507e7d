#include "content/gallery/Gallery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace content {
namespace {

TEST(Gallery, WritesAContactSheetWithEveryTileDrawn) {
  const std::string path = ::testing::TempDir() + "faunaria_gallery.png";
  std::filesystem::remove(path);
  engine::LogCapture log;
  ASSERT_TRUE(RenderGallery(path));
  ASSERT_TRUE(std::filesystem::exists(path));
  // A sheet of 36 tiles of 320 × 240 compresses to far more than a blank image would.
  EXPECT_GT(std::filesystem::file_size(path), 200'000u);
  EXPECT_TRUE(log.Contains("Wolf (run)"));
  EXPECT_TRUE(log.Contains("Chicken"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  for (const auto& line : log.lines()) {
    if (line.level != engine::LogLevel::Info) ADD_FAILURE() << line.text;
  }
}

}  // namespace
}  // namespace content
