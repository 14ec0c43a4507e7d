// Rotation helpers against known values of the engine's conventions.
#include <gtest/gtest.h>

#include "engine/math/Math.h"

using namespace engine;
using namespace engine::math;

namespace {

void ExpectVec(const vec3& actual, const vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Math, EulerTurnsAxesAsTheConventionSays) {
  struct Case {
    vec3 euler;
    vec3 input;
    vec3 expected;
  };
  const Case cases[] = {
      {{0, 90, 0}, kForward, kRight},     // yaw: +Z towards +X
      {{0, -90, 0}, kForward, kLeft},
      {{90, 0, 0}, kForward, kDown},      // pitch: positive looks down
      {{0, 0, 90}, kRight, kUp},          // roll: +X towards +Y
      {{90, 180, 0}, kForward, kDown},    // the gyroscope rig's base turn
      {{90, 180, 0}, kUp, kBack},
      {{0, 180, 0}, kRight, kLeft},
      // z first, then x, then y: roll 90 then yaw 90 sends +X to +Y.
      {{0, 90, 90}, kRight, kUp},
      {{30, 0, 90}, kRight, vec3(0, std::cos(30 * kDeg2Rad), std::sin(30 * kDeg2Rad))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    ExpectVec(Euler(c.euler) * c.input, c.expected);
  }
}

TEST(Math, EulerReadBackLiesIn0To360AndRoundTrips) {
  struct Case {
    vec3 in;
    vec3 out;
  };
  const Case cases[] = {
      {{10, 20, 30}, {10, 20, 30}},   {{-30, 0, 0}, {330, 0, 0}},     {{0, -90, 0}, {0, 270, 0}},
      {{0, 450, 0}, {0, 90, 0}},      {{45, 300, 200}, {45, 300, 200}}, {{90, 180, 0}, {90, 180, 0}},
      {{0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.in.x << "," << c.in.y << "," << c.in.z);
    const vec3 e = ToEuler(Euler(c.in));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
    // At a pitch of ±90 yaw and roll share an axis; compare rotations rather than angles.
    if (std::fabs(std::fabs(c.in.x) - 90) < 1e-3f) {
      EXPECT_LT(Angle(Euler(e), Euler(c.in)), 0.05f);
    } else {
      ExpectVec(e, c.out, 2e-3f);
    }
  }
}

TEST(Math, LookRotationFromToAndAngle) {
  ExpectVec(ToEuler(LookRotation(kRight)), {0, 90, 0});
  ExpectVec(ToEuler(LookRotation(kBack)), {0, 180, 0});
  ExpectVec(LookRotation(vec3(1, 1, 0)) * kForward, glm::normalize(vec3(1, 1, 0)));
  // Straight down with the default up still faces down.
  ExpectVec(LookRotation(kDown) * kForward, kDown);
  // A zero direction gives identity rather than NaN.
  EXPECT_EQ(LookRotation(vec3(0)), kIdentity);

  ExpectVec(FromToRotation(kForward, kRight) * kForward, kRight);
  ExpectVec(FromToRotation(kForward, kBack) * kForward, kBack);
  EXPECT_EQ(FromToRotation(vec3(0), kUp), kIdentity);

  EXPECT_NEAR(Angle(kIdentity, Euler(0, 90, 0)), 90, 1e-3f);
  EXPECT_NEAR(Angle(Euler(0, 90, 0), -Euler(0, 90, 0)), 0, 1e-3f);  // same rotation, other sign
  EXPECT_NEAR(Angle(kForward, kRight), 90, 1e-3f);
  EXPECT_EQ(Angle(vec3(0), kRight), 0);

  ExpectVec(AngleAxis(90, kUp) * kForward, kRight);
}

TEST(Math, SlerpClampsItsFactor) {
  const quat yaw90 = Euler(0, 90, 0);
  ExpectVec(ToEuler(Slerp(kIdentity, yaw90, 0.5f)), {0, 45, 0}, 1e-3f);
  EXPECT_LT(Angle(Slerp(kIdentity, yaw90, 2.0f), yaw90), 1e-3f);
  EXPECT_LT(Angle(Slerp(kIdentity, yaw90, -1.0f), kIdentity), 1e-3f);
  EXPECT_LT(Angle(RotateTowards(kIdentity, yaw90, 30), Euler(0, 30, 0)), 1e-2f);
}

TEST(Math, ScalarHelpers) {
  EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Repeat(370, 360), 10);
  EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(MoveTowards(9, 10, 3), 10);
  EXPECT_FLOAT_EQ(InverseLerp(2, 4, 3), 0.5f);
  EXPECT_EQ(SafeNormalize(vec3(0)), vec3(0));
  EXPECT_EQ(SafeNormalize(vec3(NAN, 0, 0)), vec3(0));
}

}  // namespace
