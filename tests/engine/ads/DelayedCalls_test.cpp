#include "engine/ads/DelayedCalls.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(DelayedCallsTest, RunInDueOrderAndNeverInsideTheirOwnRun) {
  DelayedCalls calls;
  std::string order;
  calls.Post(0, 0.3, [&] { order += 'c'; });
  calls.Post(0, 0.1, [&] {
    order += 'a';
    calls.Post(0.2, 0, [&] { order += 'x'; });  // due at once, but waits for the next run
  });
  calls.Post(0, 0.1, [&] { order += 'b'; });   // same moment: in the order posted
  calls.Post(0, -5, [&] { order += '0'; });    // a bad delay is no delay
  calls.Run(0.05);
  EXPECT_EQ(order, "0");
  calls.Run(0.2);
  EXPECT_EQ(order, "0ab");
  calls.Run(0.3);
  EXPECT_EQ(order, "0abxc");
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace engine
