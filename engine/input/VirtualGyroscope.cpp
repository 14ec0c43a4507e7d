/*
 * Turns drags and stick deflections into a yaw wrapped at 360 degrees and a pitch kept within 85
 * either way, from which Gyroscope builds the attitude.
 */
#include "engine/input/VirtualGyroscope.h"

#include "engine/input/Gyroscope.h"

namespace engine {

void VirtualGyroscope::TurnBy(float yawDegrees, float upDegrees) {
  yaw_ = math::Repeat(yaw_ + yawDegrees, 360);
  // From pitch -80, 10 degrees more up stops at -85.
  pitch_ = math::Clamp(pitch_ - upDegrees, -kPitchLimit, kPitchLimit);
}

void VirtualGyroscope::Drag(vec2 pixels) { TurnBy(pixels.x * kDegreesPerPixel, pixels.y * kDegreesPerPixel); }

void VirtualGyroscope::Turn(vec2 stick, float seconds) {
  TurnBy(stick.x * kStickDegreesPerSecond * seconds, stick.y * kStickDegreesPerSecond * seconds);
}

quat VirtualGyroscope::attitude() const { return Gyroscope::AttitudeFor(math::Euler(pitch_, yaw_, 0)); }

}  // namespace engine
