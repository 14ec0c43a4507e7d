#pragma once
// The game's command line. Parsing never starts anything: it fills `AppOptions` or says why
// the run must end (help printed: status 0; a bad option or value: a message and status 2).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/ads/AdServiceOptions.h"
#include "engine/window/WindowSystem.h"

namespace app {

struct AppOptions {
  engine::WindowOptions window;
  std::string scene;           // empty: the first scene
  std::string screenshot;      // render the first second, write this PNG or JPEG, exit
  std::string gallery;         // render the contact sheet to this PNG, exit
  std::string exportSounds;    // write every generated sound into this folder, exit
  std::string demo;            // play the scripted demo offscreen, screenshots into this folder
  int frames = 0;              // 0: until the window closes
  bool sizeGiven = false;      // --size was given: it wins over the remembered window size
  bool deviceBuild = false;    // behave as a phone build does (banner removal calls)
  bool vrMode = false;         // --mode vr: the phone in a viewer (stereo, lens-corrected, head-tracked)
  std::string viewer;          // a built-in viewer's name, saved as the choice; empty: keep the saved one
  bool walk = false;           // the keyboard-and-mouse walker in the hunt
  bool vrFail = false;         // every VR start fails (the path of a phone without a VR runtime)
  std::string adsDemo;         // show the consent form, banner and interstitial, screenshots into this folder
  // Where the ads and consent services place the player and which failures they play.
  engine::AdServiceOptions ads;
  bool resetConsent = false;   // forget the stored consent answer at start-up
  std::string record;          // write the run's input, frame times and seed to this file
  std::string replay;          // play this recording back and compare its state digests
  std::optional<uint64_t> seed;  // the game's random seed; a fresh one when not given
  bool autopilot = false;      // the autopilot plays instead of a person
  int soakMinutes = 0;         // > 0: the autopilot plays round and round for this long
  int soakLoads = 0;           // > 0: the soak also ends after this many scene loads
  std::string soakStore;       // the soak's data folder; a temporary one when empty
  float sceneScale = 0;        // the 3D scene at this fixed share of the window's size; 0: dynamic

  // Limits written where they apply.
  static constexpr int kMinWindowSide = 32;
  static constexpr int kMaxWindowSide = 8192;
  static constexpr int kMaxFrames = 1'000'000;  // about 4.6 hours at 60 fps
  static constexpr float kMinSceneScale = 0.25f;
};

struct ParseResult {
  AppOptions options;
  std::optional<int> exitStatus;  // set: end the run with this status (message already printed)
};

ParseResult ParseCommandLine(int argc, const char* const* argv);

// "WxH" with both sides whole numbers in range and nothing else; false otherwise.
bool ParseWindowSize(const std::string& text, int& width, int& height);

// An image path the screenshot writer can produce (.png, .jpg or .jpeg, any case).
bool IsScreenshotPath(const std::string& path);

// Creates `directory` if needed and proves it writable by creating and removing a file in it;
// on failure `why` says what went wrong.
bool PrepareWritableDirectory(const std::string& directory, std::string& why);

}  // namespace app
