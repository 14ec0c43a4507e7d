#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <thread>

#include "engine/core/CpuAffinity.h"

namespace engine {
namespace {

// Worker pools ask from whatever thread starts them; a thread pinned to one CPU gets one.
TEST(CpuAffinity, CountsTheCpusTheCallerMayRunOnNotTheMachines) {
  cpu_set_t mine;
  CPU_ZERO(&mine);
  ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
  EXPECT_EQ(CpuAffinity::UsableCores(), static_cast<unsigned>(CPU_COUNT(&mine)));

  int first = 0;
  while (!CPU_ISSET(first, &mine)) ++first;
  unsigned pinned = 0;
  std::thread worker([&] {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    if (pthread_setaffinity_np(pthread_self(), sizeof one, &one) == 0) pinned = CpuAffinity::UsableCores();
  });
  worker.join();
  EXPECT_EQ(pinned, 1u);
}

}  // namespace
}  // namespace engine
