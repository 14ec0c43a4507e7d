/*
 * Turns the program's arguments into AppOptions with CLI11, and offers the checks on sizes, image
 * paths and folders as functions of their own. ParseCommandLine first declares the options, most
 * of them bound straight to fields of the result, then parses. Options that need converting go
 * into local variables first and are carried over after a successful parse. Last, it tries out the
 * screenshot folders, which may create them on disk.
 */
#include "app/CommandLine.h"

#include <cmath>
#include <cstdlib>

#include <CLI/CLI.hpp>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <vector>

#include "engine/render/Screenshot.h"
#include "engine/vr/ViewerProfile.h"

namespace app {
namespace {

bool ParseSide(std::string_view text, int& side) {
  // Five characters are enough for the largest side, 8192, and keep the number far from
  // overflowing an int.
  if (text.empty() || text.size() > 5) return false;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be consumed: "800px" stops at the p and is refused. from_chars takes no
  // leading space or plus sign; a minus sign parses but then falls below the minimum.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  if (value < AppOptions::kMinWindowSide || value > AppOptions::kMaxWindowSide) return false;
  side = value;
  return true;
}

}  // namespace

bool ParseWindowSize(const std::string& text, int& width, int& height) {
  // Splits at the first lower-case x: "1280x720" gives 1280 and 720. In "1x2x3" the second part is
  // "2x3", which ParseSide refuses.
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  // Parsed into locals, so the caller's width and height stay untouched unless both sides are
  // good.
  int w = 0, h = 0;
  if (!ParseSide(std::string_view(text).substr(0, x), w) || !ParseSide(std::string_view(text).substr(x + 1), h)) {
    return false;
  }
  width = w;
  height = h;
  return true;
}

bool IsScreenshotPath(const std::string& path) {
  return engine::Screenshot::FormatFor(path) != engine::Screenshot::Format::Unknown;
}

bool PrepareWritableDirectory(const std::string& directory, std::string& why) {
  namespace fs = std::filesystem;
  std::error_code error;
  // The overload with an error code reports failure without throwing, and a folder that already
  // exists is no error.
  fs::create_directories(directory, error);
  if (error) {
    why = error.message();
    return false;
  }
  if (!fs::is_directory(directory, error)) {
    why = "not a folder";
    return false;
  }
  // Writing a real file settles the question where looking at permissions may not, for example on
  // a read-only file system.
  const fs::path probe = fs::path(directory) / ".faunaria-write-test";
  {
    std::ofstream file(probe);
    // The flush matters: two bytes would otherwise sit in the stream's buffer, and a full disk
    // would go unnoticed. The enclosing block closes the file before it is removed, which some
    // systems require.
    if (!(file << "ok") || !(file.flush())) {
      why = "cannot write into it";
      return false;
    }
  }
  fs::remove(probe, error);
  return true;
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  ParseResult result;
  // The options below keep references to these fields and to the locals, so all of them have to
  // stay in place until cli.parse is done.
  AppOptions& o = result.options;
  CLI::App cli("Faunaria: roam among animals or hunt predators, in VR or hand-held.", "faunaria");
  // A CLI11 validator answers with an empty string to accept and with a message to refuse; the
  // other validators here work the same way.
  const CLI::Validator imageFile(
      [](std::string& path) -> std::string {
        return IsScreenshotPath(path) ? std::string() : "name the file .png, .jpg or .jpeg";
      },
      "");

  cli.add_flag("--fullscreen", o.window.fullscreen, "Open the window full screen.");
  cli.add_flag("--offscreen", o.window.offscreen, "Draw offscreen even when a display exists.");
  std::string size;
  cli.add_option("--size", size, "Window or offscreen size in pixels (default 1280x720).")
      ->type_name("WxH")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            int w = 0, h = 0;
            if (ParseWindowSize(text, w, h)) return {};
            return "expected WIDTHxHEIGHT, each side a whole number from " +
                   std::to_string(AppOptions::kMinWindowSide) + " to " + std::to_string(AppOptions::kMaxWindowSide);
          },
          ""));
  cli.add_flag("--device-build", o.deviceBuild, "Behave as the phone build does (it removes the banner advert).");
  cli.add_option("--frames", o.frames, "Run N frames (1 to " + std::to_string(AppOptions::kMaxFrames) + "), then quit.")
      ->check(CLI::Range(1, AppOptions::kMaxFrames).description(""))
      ->type_name("N");
  cli.add_option("--scene", o.scene, "Start in this scene instead of the first one.")->type_name("NAME");
  cli.add_option("--screenshot", o.screenshot, "Render the first second, write FILE (.png or .jpg), exit.")
      ->type_name("FILE")
      ->check(imageFile);
  cli.add_option("--demo", o.demo, "Play the scripted demo offscreen; screenshots go to DIR.")->type_name("DIR");
  cli.add_option("--gallery", o.gallery, "Render every species, the gun, the pickup and the landscape to FILE.")
      ->type_name("FILE")
      ->check(imageFile);
  cli.add_option("--export-sounds", o.exportSounds, "Write every generated sound as a WAV file into DIR.")
      ->type_name("DIR");
  auto* record = cli.add_option("--record", o.record,
                                "Write every input of the run, its frame times and seed to FILE (see README).")
                     ->type_name("FILE");
  // Kept apart from the optional in the options, so that the option's count, not the value, tells
  // whether a seed was given; "--seed 0" is a real seed.
  uint64_t seed = 0;
  auto* seedOption = cli.add_option("--seed", seed, "Start the game's random sequence from N (a fresh seed otherwise).")
                         ->type_name("N");
  auto* autopilot = cli.add_flag("--autopilot", o.autopilot, "Let the autopilot play, with a label saying so.");
  auto* soak = cli.add_option("--soak", o.soakMinutes,
                              "Let the autopilot play round and round for MINUTES on a store in a temporary "
                              "folder, printing memory, files and threads every minute.")
                   ->type_name("MINUTES")
                   ->check(CLI::Range(1, 100000));
  cli.add_option("--soak-loads", o.soakLoads, "End the soak after N scene loads too.")
      ->type_name("N")
      ->check(CLI::Range(1, 100000000))
      ->needs(soak);
  cli.add_option("--soak-store", o.soakStore, "Keep the soak's store in DIR (made if missing) instead.")
      ->type_name("DIR")
      ->needs(soak);
  // A replay plays what was recorded: its own seed and input, nothing else.
  cli.add_option("--replay", o.replay, "Play FILE back offscreen and report where its state first differs.")
      ->type_name("FILE")
      ->check(CLI::ExistingFile.description(""))
      ->excludes(record)
      ->excludes(seedOption)
      ->excludes(autopilot)
      ->excludes(soak);

  std::string mode = "normal";
  cli.add_option("--mode", mode, "Play in VR (the phone in a viewer) or hand-held (default normal).")
      ->type_name("vr|normal")
      ->check(CLI::IsMember({"vr", "normal"}));
  cli.add_option("--viewer", o.viewer, "Use this viewer in VR mode (kept for later runs): " + engine::ViewerNames() + ".")
      ->type_name("NAME")
      ->check(CLI::Validator(
          [](std::string& name) -> std::string {
            return engine::FindViewer(name) ? std::string() : "unknown viewer; the viewers are: " + engine::ViewerNames();
          },
          ""));
  cli.add_flag("--walk", o.walk, "Walk the hunt with the keyboard (WASD, shift runs, space jumps) and look with the mouse.");
  cli.add_flag("--vr-fail", o.vrFail, "Make every VR start fail, to play the game without a VR runtime.");
  cli.add_option("--scene-scale", o.sceneScale,
                 "Draw the 3D scene at this fixed share of the window's size (the interface stays sharp), "
                 "instead of the share that follows the frame time.")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            // A range check lets NaN through.
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            // Also refuses "inf" and trailing text such as "0.5x". Size is left to the range check
            // that follows: 0.1 passes here and fails there. The default of 0, meaning a dynamic
            // scale, cannot be typed in, as it is below the minimum.
            return std::isfinite(value) && end && *end == '\0' ? std::string() : "not a number";
          },
          ""))
      ->check(CLI::Range(AppOptions::kMinSceneScale, 1.0f).description(""))
      ->type_name("0.25..1");

  cli.add_option("--ads-demo", o.adsDemo, "Show the consent form, the banner and the interstitial offscreen; screenshots go to DIR.")
      ->type_name("DIR");
  // Every path of the consent and ads start-up can be played: where the player seems to be,
  // and what fails.
  const std::map<std::string, engine::DebugGeography> geographies{
      {"eea", engine::DebugGeography::EEA}, {"not-eea", engine::DebugGeography::NotEEA}, {"off", engine::DebugGeography::Disabled}};
  // The transformer replaces the word with its enum value, in any letter case, so "EEA" and "eea"
  // are the same.
  cli.add_option("--ads-geography", o.ads.geography, "Where the consent service places the player: eea, not-eea or off (default: off, the request decides).")
      ->transform(CLI::CheckedTransformer(geographies, CLI::ignore_case).description(""))
      ->type_name("WHERE");
  std::vector<std::string> failures;
  cli.add_option("--ads-fail", failures, "Make the ads services fail: consent-update, ad-load or offline (repeatable).")
      ->check(CLI::IsMember({"consent-update", "ad-load", "offline"}).description(""))
      ->type_name("WHAT");
  cli.add_flag("--reset-consent", o.resetConsent, "Forget the stored consent answer, so the consent form is asked again.");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // --help prints and ends with 0; anything else is a usage error.
    const int status = cli.exit(error, std::cout, std::cerr);
    // CLI11 has a separate code for each kind of error; they are folded into the single status 2.
    result.exitStatus = status == 0 ? 0 : 2;
    return result;
  }
  // The option's check has already accepted the text, so this second parse is only for the
  // numbers. Without --size the window keeps its default and sizeGiven stays false.
  if (!size.empty()) o.sizeGiven = ParseWindowSize(size, o.window.width, o.window.height);
  o.vrMode = mode == "vr";
  if (seedOption->count() > 0) o.seed = seed;
  for (const std::string& failure : failures) {
    // Or-ing lets several failures add up, in any order and with repeats.
    o.ads.failConsentUpdate |= failure == "consent-update";
    o.ads.failAdLoad |= failure == "ad-load";
    o.ads.offline |= failure == "offline";
  }
  // Checked before anything starts, so an unusable folder ends the run here and not after the demo
  // has played. Both folders are tried even if the first fails, so each gets its message; an empty
  // name means the option was not given.
  for (std::string* folder : {&o.demo, &o.adsDemo}) {
    if (folder->empty()) continue;
    std::string why;
    if (!PrepareWritableDirectory(*folder, why)) {
      std::cerr << (folder == &o.demo ? "--demo: " : "--ads-demo: ") << *folder << ": " << why << "\n";
      result.exitStatus = 2;
    }
  }
  return result;
}

}  // namespace app
