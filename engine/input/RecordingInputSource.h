#pragma once
// Passes another source's input through unchanged and writes it to a recording: once a
// frame, the frame's number and clock reading, the screen size and devices, then every event
// in order. Whatever the game reads of the input goes through here, so the recording holds
// all of it.
#include <memory>

#include "engine/input/InputRecorder.h"
#include "engine/input/InputSource.h"

namespace engine {

class RecordingInputSource final : public InputSource {
 public:
  // Both must be given; the recorder outlives this source.
  RecordingInputSource(std::unique_ptr<InputSource> inner, InputRecorder& recorder);

  void Poll(std::vector<InputEvent>& events) override;
  InputDevices devices() const override { return inner_->devices(); }

  InputSource& inner() { return *inner_; }

 private:
  std::unique_ptr<InputSource> inner_;
  InputRecorder& recorder_;
};

}  // namespace engine
