/*
 * Reads a recording back into memory and holds the word escaping that the writer shares. Load
 * takes in the whole file and passes it to Parse, which goes line by line, splits each into words
 * and dispatches on the first. State builds up in one InputRecording: until the first frame line,
 * screen and devices go into the header fields, and after it into the latest frame. Lines with
 * other keywords are tried as input events. The first bad line ends the parse with an error,
 * except for an unfinished last line, which is dropped.
 */
#include "engine/input/InputRecording.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/input/InputEventText.h"

namespace engine {
namespace {

std::vector<std::string> Words(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::optional<double> ParseDouble(const std::string& word) {
  if (word.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(word.c_str(), &end);
  if (end != word.c_str() + word.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Bounds are inclusive. Callers use them to make later narrowing casts fit, so widening a range
// means checking the cast that follows it.
std::optional<int64_t> ParseInteger(const std::string& word, int64_t min, int64_t max) {
  if (word.empty() || word.size() > 20) return std::nullopt;
  char* end = nullptr;
  const long long v = std::strtoll(word.c_str(), &end, 10);
  if (end != word.c_str() + word.size() || v < min || v > max) return std::nullopt;
  return v;
}

std::optional<uint64_t> ParseUnsigned(const std::string& word, int base) {
  // strtoull accepts a minus sign and wraps the result, so "-1" would read as the largest value;
  // the sign is refused up front.
  if (word.empty() || word.size() > 20 || word[0] == '-') return std::nullopt;
  char* end = nullptr;
  const unsigned long long v = std::strtoull(word.c_str(), &end, base);
  if (end != word.c_str() + word.size()) return std::nullopt;
  return v;
}

std::optional<ScreenSize> ParseScreen(const std::vector<std::string>& w) {
  if (w.size() != 3) return std::nullopt;
  // Zero is allowed, and 65536 is the largest accepted side.
  const auto width = ParseInteger(w[1], 0, 1 << 16);
  const auto height = ParseInteger(w[2], 0, 1 << 16);
  if (!width || !height) return std::nullopt;
  return ScreenSize{static_cast<int>(*width), static_cast<int>(*height)};
}

std::optional<InputDevices> ParseDevices(const std::vector<std::string>& w) {
  if (w.size() != 4) return std::nullopt;
  const auto gyro = ParseInteger(w[1], 0, 1);
  const auto accel = ParseInteger(w[2], 0, 1);
  const auto pads = ParseInteger(w[3], 0, 64);
  if (!gyro || !accel || !pads) return std::nullopt;
  return InputDevices{*gyro == 1, *accel == 1, static_cast<int>(*pads)};
}

std::optional<std::pair<std::string, std::optional<SettingValue>>> ParseSetting(const std::vector<std::string>& w) {
  if (w.size() < 3) return std::nullopt;
  const auto key = UnescapeRecordingWord(w[1]);
  if (!key) return std::nullopt;
  // The tag decides how many words follow: "absent" has none, "int" one and "text" one or none. A
  // known tag with the wrong count or a bad value drops through to the nullopt at the end.
  if (w[2] == "absent" && w.size() == 3) return std::pair{*key, std::optional<SettingValue>()};
  if (w[2] == "int" && w.size() == 4) {
    const auto v = ParseInteger(w[3], INT32_MIN, INT32_MAX);
    if (v) return std::pair{*key, std::optional<SettingValue>(static_cast<int32_t>(*v))};
  }
  if (w[2] == "text" && w.size() <= 4) {
    // The writer leaves out an empty text, so three words mean "" and not a missing value.
    const auto v = w.size() == 4 ? UnescapeRecordingWord(w[3]) : std::optional<std::string>("");
    if (v) return std::pair{*key, std::optional<SettingValue>(*v)};
  }
  return std::nullopt;
}

std::optional<StateDigest> ParseDigest(const std::vector<std::string>& w) {
  StateDigest digest;
  // Words 0 and 1 are the keyword and the frame number, which the caller checks. In "hash 7
  // rng=00ff" the loop sees only "rng=00ff" and stores the part "rng" with the value 255.
  for (size_t i = 2; i < w.size(); ++i) {
    const size_t eq = w[i].find('=');
    if (eq == std::string::npos || eq == 0) return std::nullopt;
    const auto v = ParseUnsigned(w[i].substr(eq + 1), 16);
    if (!v) return std::nullopt;
    digest.emplace_back(w[i].substr(0, eq), *v);
  }
  // A hash line without parts is refused, so an empty digest in a frame means that no hash line
  // was read for it.
  if (digest.empty()) return std::nullopt;
  return digest;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string EscapeRecordingWord(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    // Without the cast, a byte such as 0xC3 could be negative where char is signed, and the shift
    // below would give a negative index. As unsigned it splits into 12 and 3 and is written "%C3".
    const auto c = static_cast<unsigned char>(ch);
    // Spaces must be escaped because the reader splits at whitespace, and '%' because it starts an
    // escape: "a b%" becomes "a%20b%25".
    if (c > 0x20 && c < 0x7f && c != '%') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::optional<std::string> UnescapeRecordingWord(std::string_view word) {
  std::string out;
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      out += word[i];
      continue;
    }
    // Reading past the end counts as a bad digit, so a word that ends in "%" or "%4" is refused.
    // For "%41" the digits are 4 and 1, giving 65, the letter A.
    const int hi = i + 1 < word.size() ? HexValue(word[i + 1]) : -1;
    const int lo = i + 2 < word.size() ? HexValue(word[i + 2]) : -1;
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    // Skips the two digits; the loop's own step moves past the '%'.
    i += 2;
  }
  return out;
}

std::string FormatDevices(const InputDevices& d) {
  return "devices " + std::to_string(d.gyroscope ? 1 : 0) + " " + std::to_string(d.accelerometer ? 1 : 0) + " " +
         std::to_string(d.gamepads);
}

std::string InputRecording::StartOption(std::string_view name, std::string_view otherwise) const {
  for (const auto& [key, value] : start) {
    // The first match wins if a name occurs twice. An option recorded without a value returns "",
    // not `otherwise`.
    if (key == name) return value;
  }
  return std::string(otherwise);
}

std::optional<InputRecording> InputRecording::Load(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file inserts nothing and leaves the string empty; Parse then reports "empty file".
  text << file.rdbuf();
  if (file.bad()) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  return Parse(text.str(), error);
}

std::optional<InputRecording> InputRecording::Parse(std::string_view text, std::string& error) {
  InputRecording r;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  bool seed = false, clock = false;
  // A run that crashed may have left its last line half written: that line is dropped.
  const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  const bool cutShort = !text.empty() && text.back() != '\n';
  bool dropped = false;
  const auto fail = [&](const std::string& why) -> std::optional<InputRecording> {
    error = "line " + std::to_string(number) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++number;
    // A file that consists of one unfinished line is not dropped here, so it still gets the checks
    // below and a message that fits.
    if (cutShort && static_cast<size_t>(number) == lines + 1 && number > 1) {
      dropped = true;
      break;
    }
    // The words would come out the same, since '\r' counts as whitespace; this keeps it out of the
    // "not understood" message.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> w = Words(line);
    if (w.empty() || w[0][0] == '#') continue;
    if (number == 1) {
      if (w.size() != 2 || w[0] != kMagic) return fail("not a Faunaria recording");
      // Compared as text, so "01" is refused just like another version.
      if (w[1] != std::to_string(kVersion)) return fail("recording format " + w[1] + ", this game reads " + std::to_string(kVersion));
      continue;
    }
    // After the end line only blank lines, comments and a dropped unfinished line get by.
    if (r.complete) return fail("more after the end line");
    // Fetched anew for each line, because push_back may move the frames and leave an older pointer
    // dangling. Null means that the header is still being read.
    RecordedFrame* frame = r.frames.empty() ? nullptr : &r.frames.back();
    const std::string& kind = w[0];
    if (kind == "seed") {
      const auto v = w.size() == 2 ? ParseUnsigned(w[1], 10) : std::nullopt;
      if (!v) return fail("bad seed");
      r.seed = *v;
      seed = true;
    } else if (kind == "start") {
      const auto name = w.size() == 2 || w.size() == 3 ? UnescapeRecordingWord(w[1]) : std::nullopt;
      const auto value = w.size() == 3 ? UnescapeRecordingWord(w[2]) : std::optional<std::string>("");
      if (!name || !value || frame) return fail("bad start line");
      r.start.emplace_back(*name, *value);
    } else if (kind == "clock") {
      const auto v = w.size() == 2 ? ParseDouble(w[1]) : std::nullopt;
      if (!v) return fail("bad clock");
      r.startClock = *v;
      clock = true;
    } else if (kind == "screen") {
      const auto s = ParseScreen(w);
      if (!s) return fail("bad screen size");
      if (frame) {
        frame->screen = *s;
      } else {
        r.screen = *s;
      }
    } else if (kind == "devices") {
      const auto d = ParseDevices(w);
      if (!d) return fail("bad devices");
      if (frame) {
        frame->devices = *d;
      } else {
        r.devices = *d;
      }
    } else if (kind == "setting") {
      auto s = ParseSetting(w);
      if (!s) return fail("bad setting");
      r.settings.push_back(std::move(*s));
    } else if (kind == "frame") {
      const auto n = w.size() == 3 ? ParseInteger(w[1], 1, INT64_MAX) : std::nullopt;
      const auto t = w.size() == 3 ? ParseDouble(w[2]) : std::nullopt;
      if (!n || !t) return fail("bad frame line");
      // Numbers must rise but may skip: 7 after 5 is accepted, 5 after 5 is not.
      if (frame && *n <= frame->frame) return fail("frame " + w[1] + " after frame " + std::to_string(frame->frame));
      r.frames.push_back({.frame = *n, .clock = *t});
    } else if (kind == "hash") {
      const auto n = w.size() >= 3 ? ParseInteger(w[1], 1, INT64_MAX) : std::nullopt;
      auto digest = ParseDigest(w);
      if (!n || !digest) return fail("bad hash line");
      if (!frame || frame->frame != *n) return fail("hash of frame " + w[1] + " outside that frame");
      frame->digest = std::move(*digest);
    } else if (kind == "end") {
      const auto n = w.size() == 2 ? ParseInteger(w[1], 0, INT64_MAX) : std::nullopt;
      // Without frames the number must be 0, which is what the recorder writes when it finishes
      // before the first frame.
      if (!n || (frame ? frame->frame : 0) != *n) return fail("bad end line");
      // Cleared again below if an unfinished line follows.
      r.complete = true;
    } else if (auto event = ParseInputEvent(line)) {
      if (!frame) return fail("an input event before the first frame");
      frame->events.push_back(*event);
    } else {
      return fail("not understood: " + line.substr(0, 60));
    }
  }
  if (number == 0) {
    error = "empty file";
    return std::nullopt;
  }
  // Screen and devices lines are not demanded here; without them the defaults stay, such as a
  // screen of 0 by 0.
  if (!seed || !clock) {
    error = "the header has no seed or clock line";
    return std::nullopt;
  }
  if (dropped) r.complete = false;
  return r;
}

}  // namespace engine
