// WAV files for review and the export of the whole library.
#include "content/audio/WavWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "content/audio/SoundExport.h"
#include "content/audio/SoundLibrary.h"
#include "engine/core/Log.h"

namespace content {
namespace {

// Reads four bytes, lowest first, as WAV stores them. The top byte is widened to unsigned before
// the shift, because as an int a value of 128 or more would run into the sign bit.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
// The index counts single interleaved values after the 44-byte header, not stereo frames: in a
// stereo clip index 1 is the first right sample.
int16_t Sample(const std::vector<uint8_t>& b, size_t index) { return static_cast<int16_t>(U16(b, 44 + 2 * index)); }
std::string Tag(const std::vector<uint8_t>& b, size_t at) {
  return std::string(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

// Clears what an earlier run left behind but does not create the folder, which is up to the caller
// or the code under test.
std::filesystem::path TempFolder(const std::string& name) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("faunaria_" + name + "_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::remove_all(path);
  return path;
}

TEST(WavWriter, WritesAPcmHeaderThatMatchesTheClip) {
  engine::AudioClip clip;
  clip.sampleRate = 22050;
  clip.channels = 2;
  clip.samples = {0.5f, -0.5f, 0.25f, -0.25f, 0, 0};
  const std::vector<uint8_t> b = EncodeWav(clip);
  ASSERT_EQ(b.size(), 44u + 12u);
  EXPECT_EQ(Tag(b, 0), "RIFF");
  // The RIFF size leaves out its own tag and size field: 56 bytes in all gives 48.
  EXPECT_EQ(U32(b, 4), b.size() - 8);
  EXPECT_EQ(Tag(b, 8), "WAVE");
  EXPECT_EQ(Tag(b, 12), "fmt ");
  EXPECT_EQ(U32(b, 16), 16u);
  EXPECT_EQ(U16(b, 20), 1u);  // PCM
  EXPECT_EQ(U16(b, 22), 2u);
  EXPECT_EQ(U32(b, 24), 22050u);
  // Bytes per second: the rate times two channels of two bytes each.
  EXPECT_EQ(U32(b, 28), 22050u * 4);
  EXPECT_EQ(U16(b, 32), 4u);
  EXPECT_EQ(U16(b, 34), 16u);
  EXPECT_EQ(Tag(b, 36), "data");
  EXPECT_EQ(U32(b, 40), 12u);
  // Interleaved as given: left, right, left, right...
  EXPECT_EQ(Sample(b, 0), 16384);
  // Full scale is 32767, so ±0.5 becomes ±16383.5 and rounds away from zero.
  EXPECT_EQ(Sample(b, 1), -16384);
}

TEST(WavWriter, RoundsAndClampsSamples) {
  struct Case {
    float in;
    int16_t out;
  };
  // The range is symmetric, so -1 gives -32767 and not -32768. Finite values beyond ±1 are
  // clamped, but NaN and infinity become silence.
  const Case cases[] = {{0, 0},
                        {1, 32767},
                        {-1, -32767},
                        {2.5f, 32767},
                        {-7, -32767},
                        {0.5f, 16384},
                        {std::numeric_limits<float>::quiet_NaN(), 0},
                        {std::numeric_limits<float>::infinity(), 0}};
  engine::AudioClip clip;
  for (const Case& c : cases) clip.samples.push_back(c.in);
  const std::vector<uint8_t> b = EncodeWav(clip);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(Sample(b, i), cases[i].out) << "input " << cases[i].in;
}

TEST(WavWriter, ReportsAFileItCannotWrite) {
  engine::LogCapture log;
  engine::AudioClip clip;
  clip.samples = {0.1f};
  EXPECT_FALSE(WriteWav("/nonexistent-folder/x.wav", clip));
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "/nonexistent-folder/x.wav"), 1);

  const auto folder = TempFolder("wav");
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "one.wav").string();
  ASSERT_TRUE(WriteWav(path, clip));
  EXPECT_EQ(std::filesystem::file_size(path), EncodeWav(clip).size());
  std::filesystem::remove_all(folder);
}

TEST(SoundExport, WritesEverySoundAndRefusesAFileForAFolder) {
  // Neither this folder nor its parent exists yet, so the export has to create both levels.
  const auto folder = TempFolder("export") / "nested";
  ASSERT_TRUE(ExportSounds(folder.string()));
  const auto library = SoundLibrary::Shared();
  for (const std::string& name : library->Names()) {
    const auto path = folder / (name + ".wav");
    // This must stop the test on failure, because file_size throws for a missing file.
    ASSERT_TRUE(std::filesystem::exists(path)) << name;
    EXPECT_EQ(std::filesystem::file_size(path), EncodeWav(*library->Get(name)).size()) << name;
  }

  engine::LogCapture log;
  // A file the export has just written serves as the folder path that must be refused.
  const auto file = folder / "gunFire.wav";
  EXPECT_FALSE(ExportSounds(file.string()));
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "gunFire.wav"), 1);
  std::filesystem::remove_all(folder.parent_path());
}

}  // namespace
}  // namespace content
