/*
 * Tests the command-line parser by feeding it argument lists and checking either the exit status
 * or the filled options. An empty exit status means the run goes on, 0 that it ends normally after
 * the help, and 2 that the input was refused. Most cases go through Parse, which builds argv and
 * swallows the output; the last test also works on real folders under the temporary directory.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace app {
namespace {

ParseResult Parse(std::vector<std::string> args) {
  // The first argument is the program name, as in main, so each case lists just what follows it.
  args.insert(args.begin(), "faunaria");
  std::vector<const char*> argv;
  // The pointers refer into args, which must not change from here until parsing is done.
  for (const auto& a : args) argv.push_back(a.c_str());
  // Help and error text is captured and dropped to keep it out of the test log.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  ParseResult result = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  return result;
}

TEST(CommandLine, HelpPrintsTheOptionsAndEndsTheRun) {
  const char* argv[] = {"faunaria", "--help"};
  testing::internal::CaptureStdout();
  // Calls the parser directly, because Parse would throw away the text this test reads.
  const ParseResult result = ParseCommandLine(2, argv);
  const std::string out = testing::internal::GetCapturedStdout();
  // An assertion rather than an expectation, since the next line dereferences the optional.
  ASSERT_TRUE(result.exitStatus);
  EXPECT_EQ(*result.exitStatus, 0);
  for (const char* option : {"--size", "--frames", "--screenshot", "--demo", "--scene", "--fullscreen", "--ads-demo",
                             "--ads-geography", "--ads-fail", "--reset-consent"}) {
    EXPECT_NE(out.find(option), std::string::npos) << option;
  }
}

TEST(CommandLine, BadOptionsAndValuesEndWithStatusTwo) {
  // Each row is one refused command line. The huge size is 2^32 + 1 by 2^32 + 2, which would pass
  // as 1 by 2 if it were cut to 32 bits. Other rows cover trailing junk, missing numbers or
  // values, zero and negative sizes, unsupported file endings, unknown names and a stray word. The
  // "nan" scale matters because NaN fails every ordered comparison, so a check for too small or
  // too large alone would let it through.
  const std::vector<std::vector<std::string>> bad = {
      {"--no-such-option"},
      {"--size", "4294967297x4294967298"},
      {"--size", "64x48junk"},
      {"--size", "x720"},
      {"--size", "0x0"},
      {"--size", "-1280x720"},
      {"--size", "10000x720"},
      {"--frames", "99999999999999"},
      {"--frames", "0"},
      {"--frames", "ten"},
      {"--screenshot", "shot.bmp"},
      {"--screenshot"},
      {"--gallery", "sheet.gif"},
      {"--ads-geography", "moon"},
      {"--ads-fail", "everything"},
      {"--ads-demo"},
      {"--mode", "stereo"},
      {"--mode"},
      {"--viewer", "cardboard-9000"},
      {"--scene-scale", "0.1"},
      {"--scene-scale", "1.5"},
      {"--scene-scale", "nan"},
      {"--scene-scale", "half"},
      {"stray"},
  };
  for (const auto& args : bad) {
    const ParseResult result = Parse(args);
    // Rows with a lone option have no second element to print.
    ASSERT_TRUE(result.exitStatus) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_EQ(*result.exitStatus, 2) << args[0];
  }
}

TEST(CommandLine, GoodValuesFillTheOptions) {
  // The upper-case ending is deliberate: it has to be accepted, and the path has to come back with
  // its case unchanged.
  const ParseResult result = Parse({"--size", "800x600", "--frames", "120", "--scene", "MainMenu", "--screenshot",
                                    "out/Shot.JPG", "--fullscreen", "--offscreen"});
  ASSERT_FALSE(result.exitStatus);
  EXPECT_EQ(result.options.window.width, 800);
  EXPECT_EQ(result.options.window.height, 600);
  EXPECT_EQ(result.options.frames, 120);
  EXPECT_EQ(result.options.scene, "MainMenu");
  EXPECT_EQ(result.options.screenshot, "out/Shot.JPG");
  EXPECT_TRUE(result.options.window.fullscreen);
  EXPECT_TRUE(result.options.window.offscreen);

  const ParseResult defaults = Parse({});
  ASSERT_FALSE(defaults.exitStatus);
  EXPECT_EQ(defaults.options.window.width, 1280);
  EXPECT_EQ(defaults.options.window.height, 720);
  // The default of 0 frames cannot be typed in, as "--frames 0" is among the refused rows above.
  EXPECT_EQ(defaults.options.frames, 0);
  EXPECT_FALSE(defaults.options.vrMode);
  EXPECT_FALSE(defaults.options.walk || defaults.options.vrFail);

  EXPECT_EQ(defaults.options.sceneScale, 0);

  const ParseResult vr = Parse({"--mode", "vr", "--viewer", "wide", "--walk", "--vr-fail", "--scene-scale", "0.7"});
  ASSERT_FALSE(vr.exitStatus);
  // Compared with a tolerance, because 0.7 has no exact binary form.
  EXPECT_FLOAT_EQ(vr.options.sceneScale, 0.7f);
  EXPECT_TRUE(vr.options.vrMode);
  EXPECT_EQ(vr.options.viewer, "wide");
  EXPECT_TRUE(vr.options.walk && vr.options.vrFail);
}

TEST(CommandLine, AdsOptionsChooseTheRegionAndTheFailures) {
  const ParseResult defaults = Parse({});
  EXPECT_EQ(defaults.options.ads.geography, engine::DebugGeography::Disabled);
  EXPECT_FALSE(defaults.options.ads.offline || defaults.options.ads.failAdLoad || defaults.options.ads.failConsentUpdate);
  EXPECT_FALSE(defaults.options.resetConsent);

  // The three flags are the failures expected after parsing, in the order consent update, advert
  // load, offline.
  struct Case {
    std::vector<std::string> args;
    engine::DebugGeography geography;
    bool consentUpdate, adLoad, offline;
  };
  using G = engine::DebugGeography;
  // The rows also show that region names ignore case and that a repeated "--ads-fail" adds to the
  // earlier one instead of replacing it: the last row expects two failures at once.
  const Case cases[] = {
      {{"--ads-geography", "eea"}, G::EEA, false, false, false},
      {{"--ads-geography", "NOT-EEA"}, G::NotEEA, false, false, false},
      {{"--ads-geography", "off", "--ads-fail", "offline"}, G::Disabled, false, false, true},
      {{"--ads-fail", "consent-update", "--ads-fail", "ad-load"}, G::Disabled, true, true, false},
  };
  for (const Case& c : cases) {
    const ParseResult r = Parse(c.args);
    ASSERT_FALSE(r.exitStatus) << c.args[1];
    EXPECT_EQ(r.options.ads.geography, c.geography) << c.args[1];
    EXPECT_EQ(r.options.ads.failConsentUpdate, c.consentUpdate) << c.args[1];
    EXPECT_EQ(r.options.ads.failAdLoad, c.adLoad) << c.args[1];
    EXPECT_EQ(r.options.ads.offline, c.offline) << c.args[1];
  }
  EXPECT_TRUE(Parse({"--reset-consent"}).options.resetConsent);
}

TEST(CommandLine, TheDemoFolderMustBeWritable) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("faunaria-cli-" + std::to_string(getpid()));
  fs::create_directories(root);
  // A new folder is made; a file in the way, or a folder without write permission, is refused.
  EXPECT_FALSE(Parse({"--demo", (root / "new" / "demo").string()}).exitStatus);
  EXPECT_TRUE(fs::is_directory(root / "new" / "demo"));
  // Whatever the parser does to test for writing, it must leave nothing behind.
  EXPECT_TRUE(fs::is_empty(root / "new" / "demo"));
  { std::ofstream((root / "file").string()) << "x"; }
  // Comparing the optional with 2 also fails when it is empty, so no separate check is needed.
  EXPECT_EQ(Parse({"--demo", (root / "file").string()}).exitStatus, 2);
  EXPECT_EQ(Parse({"--ads-demo", (root / "file").string()}).exitStatus, 2);
  if (geteuid() != 0) {  // root writes anywhere
    fs::create_directories(root / "locked");
    // Mode 0500 lets the owner list and enter the folder but not write to it.
    chmod((root / "locked").c_str(), 0500);
    EXPECT_EQ(Parse({"--demo", (root / "locked").string()}).exitStatus, 2);
    // Write permission comes back before the cleanup, which could not otherwise delete anything
    // left inside.
    chmod((root / "locked").c_str(), 0700);
  }
  // This test uses only expectations, which do not return early, so the folder is removed even
  // after a failed check.
  fs::remove_all(root);
}

}  // namespace
}  // namespace app
