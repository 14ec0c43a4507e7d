// The fusion of rotation rate and gravity: a still phone with a biased, noisy gyroscope, a
// turn, a tilt, and bad samples.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/vr/HeadFusion.h"

namespace engine {
namespace {

constexpr float kRate = 100;  // samples per second
constexpr float kDt = 1 / kRate;

float Degrees(float radians) { return radians * math::kRad2Deg; }
float Heading(const quat& q) {
  const vec3 f = q * vec3(0, 0, 1);
  return Degrees(std::atan2(f.x, f.z));
}
// How far the head's up is from the world's up (pitch and roll together).
float Tilt(const quat& q) { return math::Angle(q * vec3(0, 1, 0), vec3(0, 1, 0)); }

// A gyroscope 0.5°/s off on every axis with 0.2°/s of noise per sample, and an accelerometer
// with 0.01 g of noise: a phone-grade sensor.
struct NoisySensor {
  std::mt19937 random{1234};
  std::normal_distribution<float> gyroNoise{0, 0.2f * math::kDeg2Rad};
  std::normal_distribution<float> gravityNoise{0, 0.01f};
  vec3 bias = vec3(0.3f, 0.5f, -0.4f) * math::kDeg2Rad;

  ImuSample Read(const quat& truth, const vec3& trueRate) {
    const vec3 noise(gyroNoise(random), gyroNoise(random), gyroNoise(random));
    const vec3 g = glm::inverse(truth) * vec3(0, -1, 0) + vec3(gravityNoise(random), gravityNoise(random), gravityNoise(random));
    return {trueRate + bias + noise, g, kDt};
  }
};

TEST(HeadFusion, AStillPhoneWithABiasedGyroscopeKeepsItsHeadingAndLevel) {
  HeadFusion fusion;
  NoisySensor sensor;
  float worstTilt = 0;
  for (int i = 0; i < static_cast<int>(60 * kRate); ++i) {
    fusion.Step(sensor.Read(quat(1, 0, 0, 0), vec3(0)));
    if (i >= kRate) worstTilt = std::max(worstTilt, Tilt(fusion.orientation()));  // after a second to settle
  }
  EXPECT_LT(std::fabs(Heading(fusion.orientation())), 1.0f) << "heading drift over 60 s";
  EXPECT_LT(worstTilt, 0.5f);
  EXPECT_TRUE(fusion.biasKnown());
  EXPECT_LT(glm::length(fusion.bias() - sensor.bias) * math::kRad2Deg, 0.05f);
}

TEST(HeadFusion, ANinetyDegreeTurnEndsAtNinety) {
  HeadFusion fusion;
  NoisySensor sensor;
  quat truth(1, 0, 0, 0);
  const vec3 turn(0, 90 * math::kDeg2Rad, 0);  // one second of 90°/s to the right
  for (int i = 0; i < static_cast<int>(4 * kRate); ++i) {
    const bool turning = i >= 2 * kRate && i < 3 * kRate;
    const vec3 rate = turning ? turn : vec3(0);
    truth = glm::normalize(truth * glm::angleAxis(glm::length(rate) * kDt, vec3(0, 1, 0)));
    fusion.Step(sensor.Read(truth, rate));
  }
  EXPECT_NEAR(Heading(truth), 90.0f, 0.01f);
  EXPECT_NEAR(Heading(fusion.orientation()), 90.0f, 1.0f);
  EXPECT_LT(Tilt(fusion.orientation()), 0.5f);
}

TEST(HeadFusion, TiltFollowsGravityAndRecentreTakesOnlyTheHeading) {
  HeadFusion fusion;
  // A head looking 20° down and 30° to the right, still.
  const quat truth = math::Euler(20, 30, 0);
  const ImuSample still{vec3(0), glm::inverse(truth) * vec3(0, -1, 0), kDt};
  for (int i = 0; i < 300; ++i) fusion.Step(still);
  const vec3 forward = fusion.orientation() * vec3(0, 0, 1);
  EXPECT_NEAR(Degrees(std::asin(-forward.y)), 20.0f, 0.3f) << "gravity gives the pitch";
  fusion.Recenter();
  EXPECT_NEAR(Heading(fusion.orientation()), 0.0f, 0.01f);
  const vec3 after = fusion.orientation() * vec3(0, 0, 1);
  EXPECT_NEAR(after.y, forward.y, 1e-4f) << "pitch kept";
}

TEST(HeadFusion, BadSamplesAreDroppedAndShakesDoNotTilt) {
  HeadFusion fusion;
  fusion.Step({vec3(0), vec3(0, -1, 0), kDt});
  fusion.Step({vec3(NAN, 0, 0), vec3(0, -1, 0), kDt});
  fusion.Step({vec3(0), vec3(0, -1, 0), -1});
  fusion.Step({vec3(0), vec3(0, -1, 0), 5});
  EXPECT_EQ(fusion.droppedSamples(), 3);
  EXPECT_TRUE(math::IsFinite(fusion.orientation()));
  // A 3 g jolt sideways is not gravity.
  for (int i = 0; i < 20; ++i) fusion.Step({vec3(0), vec3(3, -1, 0), kDt});
  EXPECT_LT(Tilt(fusion.orientation()), 0.01f);
}

}  // namespace
}  // namespace engine
