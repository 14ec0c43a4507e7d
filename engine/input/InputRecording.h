#pragma once
// A recorded run: everything that came into it from outside, frame by frame, so a replay can
// play the same run again, plus a digest of the game's state after every frame so the replay
// can tell where it first went another way. The file is text, one item per line; the README
// describes the format. InputRecorder writes it as the run goes; Load reads it back.
//
//   faunaria-recording 1                 first line: the format and its version
//   seed N                               the game's random seed (unsigned 64 bits)
//   start NAME [VALUE]                   how the app started the run (the first scene, ...)
//   clock T                              the clock reading before the first frame (seconds)
//   screen W H                           the screen size in pixels, from then on
//   devices GYRO ACCEL PADS              0/1, 0/1, controllers plugged in, from then on
//   setting KEY absent|int N|text VALUE  a stored value as the run first found it (any time)
//   frame N T                            frame N begins; T is the clock reading it ran on
//   <event>                              one input event of the current frame (InputEventText.h)
//   hash N PART=HEX ...                  the state digest after frame N, in named parts
//   end N                                the run ended cleanly after frame N
//
// NAMEs, KEYs and VALUEs are written with %XX for '%', spaces and anything outside printable
// ASCII. Lines starting with '#' are comments. A file cut short (a crash) reads as far as it
// goes, with `complete` false.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"
#include "engine/store/SettingsStore.h"

namespace engine {

struct ScreenSize {
  int width = 0;
  int height = 0;
  bool operator==(const ScreenSize&) const = default;
};

// Named parts of a state digest ("objects", "rng", ...), in a fixed order.
using StateDigest = std::vector<std::pair<std::string, uint64_t>>;

struct RecordedFrame {
  int64_t frame = 0;
  double clock = 0;
  std::optional<ScreenSize> screen;      // set when it changed at this frame
  std::optional<InputDevices> devices;   // set when they changed at this frame
  std::vector<InputEvent> events;
  StateDigest digest;                    // empty when the file ends before it
};

struct InputRecording {
  static constexpr int kVersion = 1;
  static constexpr std::string_view kMagic = "faunaria-recording";

  uint64_t seed = 0;
  std::vector<std::pair<std::string, std::string>> start;  // app options a replay repeats
  double startClock = 0;
  ScreenSize screen;        // before the first frame
  InputDevices devices;     // before the first frame
  std::vector<std::pair<std::string, std::optional<SettingValue>>> settings;
  std::vector<RecordedFrame> frames;  // in order, frame numbers increasing
  bool complete = false;              // ended with an `end` line

  // Nothing, with `error` saying what and on which line, for a file that cannot be read or is
  // not a recording of this version; a damaged line past the header is an error too, since
  // a replay of a guessed run proves nothing.
  static std::optional<InputRecording> Load(const std::string& path, std::string& error);
  static std::optional<InputRecording> Parse(std::string_view text, std::string& error);
  // The start option `name`, or `otherwise`.
  std::string StartOption(std::string_view name, std::string_view otherwise = {}) const;
};

// %XX escaping of the recording's words (keys, text values).
std::string EscapeRecordingWord(std::string_view text);
std::optional<std::string> UnescapeRecordingWord(std::string_view word);
std::string FormatDevices(const InputDevices& devices);

}  // namespace engine
