#include <gtest/gtest.h>

#include "engine/window/FramePacer.h"

namespace engine {
namespace {

// Frames of a given length under a 100 fps limit: the waits that follow each.
struct Case {
  const char* name;
  double frameSeconds;
  double expectedWait;  // once the cadence has settled
};

TEST(FramePacer, FastFramesWaitOutThePeriodAndSlowOnesNotAtAll) {
  const Case cases[] = {
      {"fast", 0.004, 0.006},
      {"just in time", 0.01, 0},
      {"slow", 0.015, 0},
      {"very slow", 0.035, 0},
  };
  for (const Case& c : cases) {
    FramePacer pacer;
    double now = 0, wait = 0;
    for (int frame = 0; frame < 20; ++frame) {
      now += c.frameSeconds;
      wait = pacer.Wait(now, 100);
      now += wait;
    }
    EXPECT_NEAR(wait, c.expectedWait, 1e-9) << c.name;
  }
}

TEST(FramePacer, OneLateFrameDoesNotMakeTheNextOnesRushOrWait) {
  FramePacer pacer;
  double now = 0;
  for (int frame = 0; frame < 5; ++frame) now += 0.004 + pacer.Wait(now + 0.004, 100);
  now += 0.05;  // a hitch
  EXPECT_EQ(pacer.Wait(now, 100), 0);
  // The cadence starts over from the late frame: the next fast frame waits out its period.
  EXPECT_NEAR(pacer.Wait(now + 0.004, 100), 0.006, 1e-9);
}

TEST(FramePacer, NoLimitMeansNoWait) {
  FramePacer pacer;
  EXPECT_EQ(pacer.Wait(1.0, 0), 0);
  EXPECT_EQ(pacer.Wait(1.001, -5), 0);
}

}  // namespace
}  // namespace engine
