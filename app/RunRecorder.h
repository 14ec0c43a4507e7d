#pragma once
// `--record FILE`: writes the run's input, frame times, seed and first-read stored values, and
// the state digest after every frame (engine/input/InputRecording.h, README "Recording").
#include <cstdint>
#include <memory>
#include <string>

#include "engine/input/InputRecorder.h"
#include "engine/store/SettingsStore.h"

namespace app {

class GameServices;

class RunRecorder {
 public:
  // Nothing, with `error` set, when the file cannot be written.
  static std::unique_ptr<RunRecorder> Create(const std::string& path, uint64_t seed, std::string& error);

  // `store`, with each key's first value written to the recording.
  std::unique_ptr<engine::SettingsStore> Observe(std::unique_ptr<engine::SettingsStore> store);
  engine::InputRecorder& recorder() { return *recorder_; }

  // Once the services exist, before the first frame.
  void Begin(GameServices& services);
  // After each frame: the digest of the state it left.
  void AfterFrame();
  // The run ended cleanly.
  void Finish();

 private:
  explicit RunRecorder(std::unique_ptr<engine::InputRecorder> recorder) : recorder_(std::move(recorder)) {}
  std::unique_ptr<engine::InputRecorder> recorder_;
};

}  // namespace app
