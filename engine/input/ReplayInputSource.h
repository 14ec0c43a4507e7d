#pragma once
// Plays back the input of a recording: each frame gets the events recorded for the frame of
// the same number, and the devices recorded as of that frame. The clock, the seed, the screen
// and the stored settings are the replaying app's to set (InputRecording.h).
#include <memory>

#include "engine/input/InputRecording.h"
#include "engine/input/InputSource.h"

namespace engine {

class ReplayInputSource final : public InputSource {
 public:
  explicit ReplayInputSource(std::shared_ptr<const InputRecording> recording);

  void Poll(std::vector<InputEvent>& events) override;
  InputDevices devices() const override { return devices_; }

  // Whether every recorded frame has been played.
  bool finished() const { return next_ >= recording_->frames.size(); }

 private:
  std::shared_ptr<const InputRecording> recording_;
  size_t next_ = 0;
  InputDevices devices_;
};

}  // namespace engine
