#pragma once
// Input from a test: events pushed now are seen in the next frame.
#include "engine/input/InputSource.h"

namespace engine {

class ScriptedInputSource final : public InputSource {
 public:
  void Push(const InputEvent& event) { queued_.push_back(event); }
  void SetDevices(const InputDevices& devices) { devices_ = devices; }

  void Poll(std::vector<InputEvent>& events) override {
    events.insert(events.end(), queued_.begin(), queued_.end());
    queued_.clear();
  }
  InputDevices devices() const override { return devices_; }

 private:
  std::vector<InputEvent> queued_;
  InputDevices devices_;
};

}  // namespace engine
