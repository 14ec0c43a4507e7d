// Head-tracking queries, the camera of normal mode, and the queries without a headset.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/vr/XR.h"
#include "game/vr/MixedVRCamera.h"
#include "game/vr/XRSupportUtil.h"
#include "tests/game/vr/VrWorld.h"

using namespace engine;
using vrtest::VrWorld;

namespace {

// Feeds made-up sensor samples into the VrWorld runtime and checks the poses, headset queries and
// camera settings that come out. A sample holds a turn rate in radians per second, an acceleration
// direction and its duration in seconds, and the tests run a frame before reading the pose.
// XRSupportUtil keeps static state, so one test clears its warning flag first. The MixedVRCamera
// tests set the game mode before adding the component, because that mode decides whether it acts
// at all.
TEST(XRSupportUtil, NodeQueriesFollowTheHeadAndAnswerIdentityWithoutVr) {
  VrWorld world;
  EXPECT_EQ(XRSupportUtil::GetXRNodeCenterEyeLocalRotation(), quat(1, 0, 0, 0));
  EXPECT_EQ(XRSupportUtil::GetXRNodeHeadLocalPosition(), vec3(0));
  world.StartVr();
  // Upright, then a quarter second of 120°/s to the right.
  world.sensors->Push({vec3(0), vec3(0, -1, 0), 0.02f});
  // 25 samples of 0.01 s at 120 degrees per second add up to 30 degrees, the heading checked below
  // with half a degree to spare.
  for (int i = 0; i < 25; ++i) world.sensors->Push({vec3(0, 120 * math::kDeg2Rad, 0), vec3(0, -1, 0), 0.01f});
  world.Frames(1);
  const quat centre = XRSupportUtil::GetXRNodeCenterEyeLocalRotation();
  EXPECT_NEAR(math::ToEuler(centre).y, 30, 0.5f);
  EXPECT_EQ(XRSupportUtil::GetXRNodeHeadLocalRotation(), centre);
  // The eyes sit either side of the centre, a lens spacing apart.
  const vec3 left = XRSupportUtil::GetXRNodeLocalPosition(static_cast<int>(XRNode::LeftEye));
  const vec3 right = XRSupportUtil::GetXRNodeLocalPosition(static_cast<int>(XRNode::RightEye));
  EXPECT_NEAR(glm::distance(left, right), DefaultViewer().interLensDistance, 1e-5f);
  EXPECT_EQ(XRSupportUtil::GetXRNodeLocalPosition(static_cast<int>(XRNode::LeftHand)), vec3(0)) << "no hands on a phone";
  // Recentre: the current heading becomes forward.
  XRSupportUtil::Recenter();
  // The new forward direction is read only after another frame has updated the pose.
  world.Frames(1);
  EXPECT_NEAR(math::Angle(XRSupportUtil::GetXRNodeCenterEyeLocalRotation(), quat(1, 0, 0, 0)), 0, 0.1f);
}

TEST(XRSupportUtil, WithoutAHeadsetPresenceIsTheDefaultAndWarnedOnce) {
  VrWorld world;
  // The flag is static. If an earlier test had already caused the warning, the count below would
  // be 0 and not 1.
  XRSupportUtil::outputPresenceWarning = false;
  LogCapture log;
  // Asked twice, to show that the answer stays the same while the warning is written only the
  // first time.
  EXPECT_TRUE(XRSupportUtil::IsUserPresent(true));
  EXPECT_TRUE(XRSupportUtil::IsUserPresent(true));
  EXPECT_EQ(log.Count(LogLevel::Warning, "No head-mounted devices found. Possibly no HMD is available to the XR system."), 1);
  EXPECT_FALSE(XRSupportUtil::IsRoomScale());
  EXPECT_FALSE(XRSupportUtil::IsLargePlayspace());
  // With the phone in its viewer: a device origin, no play area, presence unknown.
  world.StartVr();
  // The opposite default from the calls above. Getting false back shows that the argument is
  // passed through when presence is unknown.
  EXPECT_FALSE(XRSupportUtil::IsUserPresent(false));
  EXPECT_FALSE(XRSupportUtil::IsRoomScale()) << "device origin (1) is not room scale";
  EXPECT_FALSE(XRSupportUtil::IsLargePlayspace());
  EXPECT_TRUE(XRSupportUtil::_boundaryPoints.empty());
  EXPECT_EQ(XRSupportUtil::GetLoadedDeviceName(), "Phone viewer (Classic card viewer)");
  // Only the sign is checked, as the null renderer gives no particular time to expect.
  EXPECT_GE(XRSupportUtil::GetGPUTime(), 0.0f);
}

TEST(XRSupportUtil, PlaySpaceBoxGrowsFromTheOrigin) {
  struct Case {
    std::vector<vec3> points;
    bool large;
  };
  // Starting from the origin matters in the last row: a box around the two points alone would
  // measure only 0.1 by 0.1, with a diagonal of about 0.14. With no points the result must not
  // exceed 1 either.
  const Case cases[] = {
      {{}, false},
      {{{0.6f, 0, 0.6f}, {-0.2f, 0, -0.2f}}, true},   // 0.8 × 0.8: about 1.13
      {{{0.5f, 0, 0.5f}, {0.6f, 0, 0.6f}}, false},    // from the origin to 0.6: about 0.85
  };
  for (const Case& c : cases) EXPECT_EQ(XRSupportUtil::BoxDiagonalFromOrigin(c.points) > 1.0f, c.large);
}

TEST(MixedVRCamera, NormalModeTurnsVrRenderingOffWaitsAFrameThenRecentresAndResetsTheAspect) {
  VrWorld world;
  world.StartVr();
  GameGlobal::gameMode = Enums::GameMode::normal;
  world.sensors->Push({vec3(0), vec3(0, -1, 0), 0.02f});
  // 25 samples of 0.01 s at 2 radians per second turn the head by 0.5 radians, about 29 degrees,
  // so the recentring has something to undo.
  for (int i = 0; i < 25; ++i) world.sensors->Push({vec3(0, 2, 0), vec3(0, -1, 0), 0.01f});
  world.Frames(1);
  world.camera->SetAspect(0.5f);
  auto* mixed = world.camera->gameObject()->AddComponent<MixedVRCamera>([](MixedVRCamera& m) { m.fieldOfView = 70; });
  // Already applied before any frame runs, so the value has to be set in the callback given to
  // AddComponent.
  EXPECT_FLOAT_EQ(world.camera->fieldOfView, 70);
  // The first frame only turns VR rendering off. Recentring and the aspect reset follow in the
  // second, which is why the wrong 0.5 is still expected in between.
  world.Frames(1);
  EXPECT_FALSE(XR::renderingEnabled());
  EXPECT_FLOAT_EQ(world.camera->aspect(), 0.5f) << "not before the frame has passed";
  world.Frames(1);
  EXPECT_FLOAT_EQ(world.camera->aspect(), 1920.0f / 1080.0f);
  EXPECT_NEAR(math::Angle(XRSupportUtil::GetXRNodeCenterEyeLocalRotation(), quat(1, 0, 0, 0)), 0, 0.1f) << "recentred";
  EXPECT_TRUE(mixed->enabled());
}

TEST(MixedVRCamera, InVrModeItDoesNothingAtAll) {
  VrWorld world;
  world.StartVr();
  GameGlobal::gameMode = Enums::GameMode::vr;
  // A value other than the usual 60, so any write by the component would show. In this mode it
  // disables itself and leaves rendering on.
  world.camera->fieldOfView = 65;
  auto* mixed = world.camera->gameObject()->AddComponent<MixedVRCamera>();
  world.Frames(3);
  EXPECT_FALSE(mixed->enabled());
  EXPECT_TRUE(XR::renderingEnabled());
  EXPECT_FLOAT_EQ(world.camera->fieldOfView, 65);
}

}  // namespace
