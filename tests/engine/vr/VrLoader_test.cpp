// The loader manager's steps, success, failure and cancelling.
#include <gtest/gtest.h>

#include "engine/vr/VrLoader.h"

namespace engine {
namespace {

// Drives VrLoader by hand, without an engine: Initialize hands out an operation, each Advance
// moves it one step, and StartSubsystems takes effect only after the operation has succeeded.
// Steps repeats Advance with a blocker that can make the start fail. The tests read the outcome
// from both the operation and the loader, since the two must agree.
void Steps(VrLoader& loader, int n, VrStartDetail blocker = VrStartDetail::None) {
  for (int i = 0; i < n; ++i) loader.Advance(blocker);
}

TEST(VrLoader, InitialiseFinishesAfterItsStepsThenSubsystemsRun) {
  VrLoader loader;
  const AsyncOperationPtr op = loader.Initialize();
  EXPECT_EQ(loader.Initialize(), op) << "a start in progress is the same start";
  // Stopping one step short pins the exact length of the start: not done here, done after one
  // more.
  Steps(loader, VrLoader::kInitialiseFrames - 1);
  EXPECT_FALSE(op->isDone);
  EXPECT_FALSE(loader.initializationComplete());
  EXPECT_EQ(loader.status().code, VrStartCode::InProgress);
  Steps(loader, 1);
  ASSERT_TRUE(op->isDone);
  EXPECT_FALSE(op->failed);
  EXPECT_TRUE(loader.activeLoaderPresent());
  EXPECT_FALSE(loader.subsystemsRunning());
  loader.StartSubsystems();
  EXPECT_TRUE(loader.subsystemsRunning());
  EXPECT_TRUE(loader.Initialize()->isDone) << "already initialised: done at once";
  loader.Deinitialize();
  EXPECT_FALSE(loader.initializationComplete());
  EXPECT_FALSE(loader.subsystemsRunning());
}

// The blocker goes into Advance and the expected detail comes out of status(). They differ for
// OnRequest, whose failure comes from the loader's own flag.
struct FailureCase {
  const char* name;
  bool failOnRequest;
  VrStartDetail blocker;
  VrStartDetail expected;
};

class VrLoaderFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(VrLoaderFailure, FailsWithItsReasonAndNoLoader) {
  VrLoader loader;
  loader.failInitialisation = GetParam().failOnRequest;
  const AsyncOperationPtr op = loader.Initialize();
  Steps(loader, VrLoader::kInitialiseFrames, GetParam().blocker);
  ASSERT_TRUE(op->isDone);
  EXPECT_TRUE(op->failed);
  EXPECT_FALSE(loader.activeLoaderPresent());
  EXPECT_EQ(loader.status().code, VrStartCode::Failed);
  EXPECT_EQ(loader.status().detail, GetParam().expected);
  loader.StartSubsystems();
  EXPECT_FALSE(loader.subsystemsRunning()) << "nothing to start without a loader";
}

INSTANTIATE_TEST_SUITE_P(Reasons, VrLoaderFailure,
                         ::testing::Values(FailureCase{"OnRequest", true, VrStartDetail::None, VrStartDetail::FailedOnRequest},
                                           FailureCase{"NoScreen", false, VrStartDetail::NoScreen, VrStartDetail::NoScreen}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VrLoader, DeinitialisingDuringTheStartCancelsIt) {
  VrLoader loader;
  const AsyncOperationPtr op = loader.Initialize();
  Steps(loader, 1);
  loader.Deinitialize();
  // Cancelling also completes the operation, as failed, so code waiting on isDone does not wait
  // forever.
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(op->failed);
  EXPECT_EQ(loader.status().detail, VrStartDetail::Cancelled);
  // Enough steps to finish a live start, so progress left over from the cancelled one would show.
  Steps(loader, VrLoader::kInitialiseFrames);
  EXPECT_FALSE(loader.initializationComplete()) << "a cancelled start stays cancelled";
  // And a new start from idle works.
  const AsyncOperationPtr again = loader.Initialize();
  Steps(loader, VrLoader::kInitialiseFrames);
  EXPECT_TRUE(again->isDone && !again->failed);
}

}  // namespace
}  // namespace engine
