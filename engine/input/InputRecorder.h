#pragma once
// Writes a recording (InputRecording.h) while the run goes. Every frame is on disk when the
// next one begins, so a run that crashes still leaves a recording of all it did before.
// A write that fails is logged once and recording stops; the game goes on.
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/InputRecording.h"

namespace engine {

class InputRecorder {
 public:
  // Nothing, with `error` set, when the file cannot be created.
  static std::unique_ptr<InputRecorder> Create(const std::string& path, uint64_t seed, std::string& error);
  ~InputRecorder();

  // How the app started the run, before the first frame (a value may be empty).
  void StartOption(std::string_view name, std::string_view value);
  // Before the first frame: the clock reading the engine started from (its clockReading()),
  // the screen and the devices.
  void Start(double clock, const ScreenSize& screen, const InputDevices& devices);

  // The frame that begins now, with the screen and devices it begins with (written when they
  // changed) and the clock reading it runs on.
  void BeginFrame(int64_t frame, double clock, const ScreenSize& screen, const InputDevices& devices);
  // An event the current frame applies. One that no replay could read back (an unknown
  // key or axis, which the input service ignores too) is left out.
  void Event(const InputEvent& event);
  // A stored value as the run first found it.
  void Setting(std::string_view key, const std::optional<SettingValue>& value);
  // The state digest after `frame`.
  void Digest(int64_t frame, const StateDigest& digest);
  // The run ended cleanly after the last frame begun; nothing is written after this.
  void Finish();

  bool ok() const { return ok_; }
  const std::string& path() const { return path_; }
  int64_t lastFrame() const { return frame_; }

 private:
  InputRecorder(std::string path, std::ofstream file);
  void Line(const std::string& line);
  void Flush();

  std::string path_;
  std::ofstream file_;
  bool ok_ = true;
  bool finished_ = false;
  int64_t frame_ = 0;
  std::optional<ScreenSize> screen_;
  std::optional<InputDevices> devices_;
};

}  // namespace engine
