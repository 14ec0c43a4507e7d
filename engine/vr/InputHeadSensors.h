#pragma once
// The head's sensors from the input service: the phone's gyroscope and accelerometer where it
// has them, else the virtual gyroscope (right-drag, the gamepad's right stick) with the
// gravity that view implies. One sample per frame, taken at the pose read.
//
// The phone sits in the viewer in landscape, its top to the wearer's left and its screen
// facing the eyes: device x (right in portrait) points up, device y (its top) points left and
// device z (out of the screen) points back at the wearer.
#include "engine/vr/HeadSensors.h"

namespace engine {

class InputHeadSensors final : public HeadSensors {
 public:
  void Read(std::vector<ImuSample>& out) override;

  // Device readings (radians per second, right-handed; g) in the head's frame.
  static ImuSample FromDevice(const vec3& deviceRate, const vec3& deviceGravity, float dt);
  // The sample that turns a head from `previous` to `now` in `dt`, gravity as `now` feels it.
  static ImuSample FromViews(const quat& previous, const quat& now, float dt);

 private:
  bool havePrevious_ = false;
  quat previous_{1, 0, 0, 0};
};

}  // namespace engine
