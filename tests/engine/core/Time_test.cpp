// Frame time from odd clocks, and the random draw rules.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

// Drives the engine's frame timing with awkward clock readings, scales and step lengths, then
// checks the rules of Random's draws. ScriptedClock feeds Engine::RunFrame from a list: the first
// reading goes to the engine's creation and the next ones to its frames. The last reading repeats
// once the list runs out, so the list must not be empty. The other timing tests hand a frame
// length straight to Engine::Step. Results are read back through the static functions of Time and
// from the captured log.
class ScriptedClock : public Clock {
 public:
  std::vector<double> times;
  size_t next = 0;
  double Now() override { return next < times.size() ? times[next++] : times.back(); }
};

TEST(Time, OddFrameTimesAreClampedAndLoggedOnce) {
  LogCapture log;
  auto clock = std::make_unique<ScriptedClock>();
  // creation, then frames: +0.1, +0 , backwards, NaN, back to sane, +10 s
  clock->times = {0, 0.1, 0.1, 0.05, NAN, 0.15, 10.15};
  // The list has to be filled before this line, since the move leaves clock empty.
  Engine engine(std::move(clock));
  std::vector<float> steps;
  for (int i = 0; i < 6; ++i) {
    engine.RunFrame();
    steps.push_back(Time::deltaTime());
  }
  EXPECT_FLOAT_EQ(steps[0], 0.1f);
  EXPECT_FLOAT_EQ(steps[1], 0.0f);
  EXPECT_FLOAT_EQ(steps[2], 0.0f);  // backwards
  EXPECT_FLOAT_EQ(steps[3], 0.0f);  // NaN
  // Measured from the backwards reading, not from NaN or the earlier peak: 0.15 - 0.05 = 0.1.
  EXPECT_FLOAT_EQ(steps[4], 0.1f);
  EXPECT_FLOAT_EQ(steps[5], 1.0f / 3.0f);  // capped
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  // The uncapped steps add up to 0.1 + 0 + 0 + 0 + 0.1 + 10 = 10.2.
  EXPECT_NEAR(Time::realtimeSinceStartup(), 10.2, 1e-9);  // real time is not capped
  EXPECT_TRUE(std::isfinite(Time::time()));
}

TEST(Time, ScaleAndRefusedScales) {
  LogCapture log;
  Engine engine;
  Time::SetTimeScale(0.5f);
  engine.Step(0.2);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.2f);
  Time::SetTimeScale(-1);
  Time::SetTimeScale(NAN);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  EXPECT_EQ(log.Count(LogLevel::Warning, "refused"), 2);
}

TEST(Time, InfiniteFrameTimesDoNotStopTheClock) {
  LogCapture log;
  Engine engine;
  engine.Step(INFINITY);  // as long as a frame may be
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
  engine.Step(-INFINITY);  // as a clock going backwards: no time
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.0f);
  // Taken after both infinite steps, so the difference below holds the 0.1 s step alone.
  const double before = Time::time();
  engine.Step(0.1);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  EXPECT_NEAR(Time::time() - before, 0.1, 1e-6);
  EXPECT_TRUE(std::isfinite(Time::realtimeSinceStartup()));
  EXPECT_EQ(log.Count(LogLevel::Warning, "infinite"), 2);
}

TEST(Time, ScaleIsBoundedAndPhysicsCatchUpToo) {
  struct Counter : Behaviour {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  LogCapture log;
  Engine engine;
  Counter* counter = GameObject::Create("c")->AddComponent<Counter>();
  Time::SetTimeScale(1e9f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  Time::SetTimeScale(100);  // the largest scale taken
  EXPECT_FLOAT_EQ(Time::timeScale(), 100.0f);
  // The 1 s frame is first capped to 1/3 s and then scaled by 100.
  engine.Step(1.0);  // 33 s of game time in one frame
  EXPECT_LE(counter->steps, 100);
  // Steps that could not be run are skipped, not owed to later frames.
  EXPECT_NEAR(Time::fixedTime(), Time::time(), Time::fixedDeltaTime());
  counter->steps = 0;
  Time::SetTimeScale(1);
  engine.Step(0.1);
  // Five steps in 0.1 s is 0.02 s apiece; a backlog carried over from the long frame would raise
  // the count.
  EXPECT_EQ(counter->steps, 5);
  EXPECT_EQ(log.Count(LogLevel::Warning, "refused"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "skipped"), 1);
}

TEST(Random, WholeNumbersExcludeTheUpperBound) {
  Random::InitState(42);
  bool seen[5] = {};
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(0, 5);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);
    seen[v] = true;
  }
  for (bool s : seen) EXPECT_TRUE(s);
  // Equal bounds leave an empty range, and the bound itself comes back.
  EXPECT_EQ(Random::Range(3, 3), 3);
  for (int i = 0; i < 200; ++i) {
    const int v = Random::Range(5, 2);  // reversed bounds: 2 < v <= 5
    ASSERT_GT(v, 2);
    ASSERT_LE(v, 5);
  }
}

TEST(Random, RealNumbersIncludeBothEndsAndSeedsRepeat) {
  Random::InitState(7);
  std::vector<float> a;
  for (int i = 0; i < 1000; ++i) {
    const float v = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
    a.push_back(v);
  }
  Random::InitState(7);
  for (float expected : a) ASSERT_EQ(Random::Range(-1.0f, 1.0f), expected);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
