/*
 * Appends a run to a text file in the order the reader expects: format and seed, start options,
 * clock, screen and devices, then one block per frame, and finally the end line. Text passes
 * through Line() and reaches the disk through Flush(), which is also where a failed write is
 * noticed. The last screen and devices are remembered so that later frames write only changes.
 */
#include "engine/input/InputRecorder.h"

#include <cinttypes>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/input/InputEventText.h"

namespace engine {
namespace {

// Seventeen significant digits read a double back exactly.
std::string Seconds(double t) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", t);
  return buffer;
}

bool SameDevices(const InputDevices& a, const InputDevices& b) {
  return a.gyroscope == b.gyroscope && a.accelerometer == b.accelerometer && a.gamepads == b.gamepads;
}

}  // namespace

std::unique_ptr<InputRecorder> InputRecorder::Create(const std::string& path, uint64_t seed, std::string& error) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    error = "cannot create " + path;
    return nullptr;
  }
  std::unique_ptr<InputRecorder> recorder(new InputRecorder(path, std::move(file)));
  recorder->Line(std::string(InputRecording::kMagic) + " " + std::to_string(InputRecording::kVersion));
  recorder->Line("seed " + std::to_string(seed));
  // Flushed at once so that an unwritable file shows up here as an error from Create, not later in
  // the run.
  recorder->Flush();
  if (!recorder->ok()) {
    error = "cannot write " + path;
    return nullptr;
  }
  return recorder;
}

InputRecorder::InputRecorder(std::string path, std::ofstream file) : path_(std::move(path)), file_(std::move(file)) {}

InputRecorder::~InputRecorder() { Flush(); }

void InputRecorder::Line(const std::string& line) {
  // After a failure or after Finish, lines are dropped silently, so callers need not check ok()
  // before each call.
  if (!ok_ || finished_) return;
  file_ << line << '\n';
}

void InputRecorder::Flush() {
  if (!ok_) return;
  file_.flush();
  if (!file_) {
    // Clearing ok_ makes the next Flush return early, which keeps the message below to one per
    // recorder.
    ok_ = false;
    Log::Error("Recording to " + path_ + " failed (disk full or the file went away); the rest of the run is not recorded.");
  }
}

void InputRecorder::StartOption(std::string_view name, std::string_view value) {
  std::string line = "start " + EscapeRecordingWord(name);
  // An empty value is left out altogether; the reader takes a two-word line as an empty value.
  if (!value.empty()) line.append(" ").append(EscapeRecordingWord(value));
  Line(line);
}

void InputRecorder::Start(double clock, const ScreenSize& screen, const InputDevices& devices) {
  Line("clock " + Seconds(clock));
  Line("screen " + std::to_string(screen.width) + " " + std::to_string(screen.height));
  Line(FormatDevices(devices));
  // Remembered so that the first frame does not repeat them unless they have changed.
  screen_ = screen;
  devices_ = devices;
  Flush();
}

void InputRecorder::BeginFrame(int64_t frame, double clock, const ScreenSize& screen, const InputDevices& devices) {
  // The frame before is complete now: on disk before this one starts.
  if (frame_ > 0) Flush();
  frame_ = frame;
  // The frame line has to come before its screen and devices lines: the reader attaches those to
  // the latest frame, so written earlier they would alter the previous one.
  Line("frame " + std::to_string(frame) + " " + Seconds(clock));
  if (!screen_ || !(*screen_ == screen)) {
    Line("screen " + std::to_string(screen.width) + " " + std::to_string(screen.height));
    screen_ = screen;
  }
  if (!devices_ || !SameDevices(*devices_, devices)) {
    Line(FormatDevices(devices));
    devices_ = devices;
  }
}

void InputRecorder::Event(const InputEvent& event) {
  const std::string text = FormatInputEvent(event);
  // Tests the text by reading it back. A mouse button 3, for instance, formats as "mouse-button 3
  // down", which the parser refuses; written out, it would make the whole recording fail to load.
  if (!ParseInputEvent(text)) return;
  Line(text);
}

void InputRecorder::Setting(std::string_view key, const std::optional<SettingValue>& value) {
  std::string line = "setting " + EscapeRecordingWord(key);
  if (!value) {
    line += " absent";
  } else if (const auto* n = std::get_if<int32_t>(&*value)) {
    line += " int " + std::to_string(*n);
  } else {
    const std::string& text = std::get<std::string>(*value);
    line += " text";
    if (!text.empty()) line.append(" ").append(EscapeRecordingWord(text));
  }
  Line(line);
}

void InputRecorder::Digest(int64_t frame, const StateDigest& digest) {
  std::string line = "hash " + std::to_string(frame);
  for (const auto& [part, value] : digest) {
    char hex[20];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, value);
    line += " " + part + "=" + hex;
  }
  Line(line);
}

void InputRecorder::Finish() {
  Line("end " + std::to_string(frame_));
  Flush();
  // Set last, because Line() would otherwise swallow the end line.
  finished_ = true;
}

}  // namespace engine
