#pragma once
// Where the VR runtime's rotation rate and gravity come from: the device's sensors (through
// the input service, or its virtual gyroscope on a desktop), or samples a test or a headless
// run feeds in. Read at the pose read, just before drawing.
#include <vector>

#include "engine/vr/HeadFusion.h"

namespace engine {

class HeadSensors {
 public:
  virtual ~HeadSensors() = default;
  // Appends the samples since the last call, oldest first, in the head's frame.
  virtual void Read(std::vector<ImuSample>& out) = 0;
};

// Samples pushed now are read at the next pose read, even one later in the same frame.
class SimulatedHeadSensors final : public HeadSensors {
 public:
  void Push(const ImuSample& sample) { queued_.push_back(sample); }
  void Read(std::vector<ImuSample>& out) override {
    out.insert(out.end(), queued_.begin(), queued_.end());
    queued_.clear();
  }

 private:
  std::vector<ImuSample> queued_;
};

}  // namespace engine
