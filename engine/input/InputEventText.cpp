/*
 * Turns input events into single lines of text and back. Formatting picks a keyword by event type
 * and appends names from the tables and numbers as text; it does not check the event. Parsing
 * splits the line at whitespace, chooses a form by the first word and accepts it only when the
 * word count and each field fit. An event with an unknown code therefore still formats, but into a
 * line that parsing refuses, and the recorder relies on that to filter events.
 */
#include "engine/input/InputEventText.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace engine {
namespace {

// In the order of KeyCode, from A on.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count) - 1> kKeyNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Space", "Return", "Escape", "Backspace",
    "Tab", "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "UpArrow", "DownArrow",
    "LeftArrow", "RightArrow", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};

// A name's position is the enum's numeric value: formatting indexes by it and parsing casts the
// found position back. A new enumerator needs its name at the same position; a name forgotten at
// the end still compiles and leaves an empty view.
constexpr std::array<std::string_view, static_cast<size_t>(GamepadAxis::Count)> kAxisNames = {
    "left-x", "left-y", "right-x", "right-y", "left-trigger", "right-trigger"};

constexpr std::array<std::string_view, static_cast<size_t>(GamepadButton::Count)> kButtonNames = {
    "a", "b", "x", "y", "back", "start", "left-shoulder", "right-shoulder", "left-stick", "right-stick",
    "dpad-up", "dpad-down", "dpad-left", "dpad-right"};

// The size is written out here, not taken from the enum, so it has to be raised by hand along with
// TouchPhase.
constexpr std::array<std::string_view, 5> kPhaseNames = {"began", "moved", "stationary", "ended", "cancelled"};

template <size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int index) {
  // An index outside the table gives an empty name. The formatted line then has one word too few,
  // and ParseInputEvent turns it down.
  return index >= 0 && index < static_cast<int>(N) ? names[static_cast<size_t>(index)] : std::string_view();
}

template <size_t N>
std::optional<int> IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

// Nine significant digits read a float back exactly.
std::string Number(float v) {
  char buffer[32];
  // For example, 0.1f becomes "0.100000001", which strtof rounds back to the same float. "%.6g"
  // would be shorter but would merge neighbouring values.
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
  return buffer;
}

std::string Updown(bool down) { return down ? "down" : "up"; }

std::optional<float> ParseFloat(const std::string& word) {
  if (word.empty()) return std::nullopt;
  char* end = nullptr;
  const float v = std::strtof(word.c_str(), &end);
  // strtof stops at the first character it cannot use, so "1.5x" is caught by `end` falling short
  // of the word's end. It also accepts "nan" and "inf", which the finite test turns away.
  if (end != word.c_str() + word.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> ParseInt(const std::string& word) {
  // Nine characters at most keep the value inside int: 999999999 is below 2147483647, so neither
  // strtol nor the cast can overflow. A sign counts as one of the nine.
  if (word.empty() || word.size() > 9) return std::nullopt;
  char* end = nullptr;
  const long v = std::strtol(word.c_str(), &end, 10);
  if (end != word.c_str() + word.size()) return std::nullopt;
  return static_cast<int>(v);
}

std::optional<bool> ParseUpdown(const std::string& word) {
  if (word == "down") return true;
  if (word == "up") return false;
  return std::nullopt;
}

// The words after the event's name, as many as its form has floats.
std::optional<std::vector<float>> Floats(const std::vector<std::string>& words, size_t from, size_t count) {
  // An exact match, so a missing or an extra word fails the whole event. Callers may pass any word
  // list, since nothing is indexed before this test.
  if (words.size() != from + count) return std::nullopt;
  std::vector<float> out;
  for (size_t i = from; i < words.size(); ++i) {
    const auto v = ParseFloat(words[i]);
    if (!v) return std::nullopt;
    out.push_back(*v);
  }
  return out;
}

}  // namespace

std::string_view KeyName(KeyCode key) {
  // None must be caught before the subtraction below, where its zero would wrap to a huge index.
  if (key == KeyCode::None || key >= KeyCode::Count) return {};
  return kKeyNames[static_cast<size_t>(key) - 1];
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
  // The table leaves out None, so positions are one lower than codes: "A" is found at 0 and
  // becomes code 1.
  if (const auto i = IndexOf(kKeyNames, name)) return static_cast<KeyCode>(*i + 1);
  return std::nullopt;
}

std::string FormatInputEvent(const InputEvent& e) {
  using T = InputEvent::Type;
  // There is no default case, so a compiler can warn when a new Type is not handled. A value
  // outside the enum falls out of the switch and gives an empty string.
  switch (e.type) {
    case T::Key: return "key " + std::string(KeyName(e.key)) + " " + Updown(e.down);
    case T::MouseButton: return "mouse-button " + std::to_string(e.index) + " " + Updown(e.down);
    case T::MouseMotion:
      return "mouse-motion " + Number(e.position.x) + " " + Number(e.position.y) + " " + Number(e.delta.x) + " " +
             Number(e.delta.y);
    case T::Touch:
      return "touch " + std::to_string(e.index) + " " + std::string(NameAt(kPhaseNames, static_cast<int>(e.phase))) +
             " " + Number(e.position.x) + " " + Number(e.position.y);
    case T::GamepadAxis: return "pad-axis " + std::string(NameAt(kAxisNames, e.index)) + " " + Number(e.value);
    case T::GamepadButton: return "pad-button " + std::string(NameAt(kButtonNames, e.index)) + " " + Updown(e.down);
    case T::GyroRate: return "gyro " + Number(e.vector.x) + " " + Number(e.vector.y) + " " + Number(e.vector.z);
    case T::Acceleration: return "accel " + Number(e.vector.x) + " " + Number(e.vector.y) + " " + Number(e.vector.z);
    case T::FocusLost: return "focus-lost";
  }
  return {};
}

std::optional<InputEvent> ParseInputEvent(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::vector<std::string> w;
  for (std::string word; in >> word;) w.push_back(word);
  if (w.empty()) return std::nullopt;
  const std::string& kind = w[0];
  if (kind == "focus-lost") return w.size() == 1 ? std::optional(InputEvent::FocusLost()) : std::nullopt;
  // The word count is part of the condition, so w[1] and w[2] exist inside. A "key" line with
  // another count matches no later form either and ends at the final nullopt.
  if (kind == "key" && w.size() == 3) {
    const auto key = KeyFromName(w[1]);
    const auto down = ParseUpdown(w[2]);
    if (key && down) return InputEvent::Key(*key, *down);
    return std::nullopt;
  }
  if (kind == "mouse-button" && w.size() == 3) {
    const auto button = ParseInt(w[1]);
    const auto down = ParseUpdown(w[2]);
    if (button && *button >= 0 && *button <= 2 && down) return InputEvent::MouseButton(*button, *down);
    return std::nullopt;
  }
  if (kind == "mouse-motion") {
    const auto f = Floats(w, 1, 4);
    if (f) return InputEvent::MouseMotion({(*f)[0], (*f)[1]}, {(*f)[2], (*f)[3]});
    return std::nullopt;
  }
  if (kind == "touch" && w.size() == 5) {
    const auto finger = ParseInt(w[1]);
    const auto phase = IndexOf(kPhaseNames, w[2]);
    // Starts at word 3, after the keyword, finger and phase, and reads X and Y.
    const auto f = Floats(w, 3, 2);
    if (finger && *finger >= 0 && phase && f) {
      return InputEvent::Finger(*finger, static_cast<TouchPhase>(*phase), {(*f)[0], (*f)[1]});
    }
    return std::nullopt;
  }
  if (kind == "pad-axis" && w.size() == 3) {
    const auto axis = IndexOf(kAxisNames, w[1]);
    const auto v = ParseFloat(w[2]);
    if (axis && v) return InputEvent::Axis(static_cast<GamepadAxis>(*axis), *v);
    return std::nullopt;
  }
  if (kind == "pad-button" && w.size() == 3) {
    const auto button = IndexOf(kButtonNames, w[1]);
    const auto down = ParseUpdown(w[2]);
    if (button && down) return InputEvent::Button(static_cast<GamepadButton>(*button), *down);
    return std::nullopt;
  }
  if (kind == "gyro" || kind == "accel") {
    const auto f = Floats(w, 1, 3);
    if (!f) return std::nullopt;
    const vec3 v((*f)[0], (*f)[1], (*f)[2]);
    return kind == "gyro" ? InputEvent::GyroRate(v) : InputEvent::Acceleration(v);
  }
  return std::nullopt;
}

}  // namespace engine
