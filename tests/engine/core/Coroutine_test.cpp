// Timed sequences: waits of seconds across time scales, frames, end of frame, operations,
// sub-sequences, and how they stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Steps an Engine by hand, with frame lengths each test picks, and compares the strings that the
// sequences leave in marks. Starting a sequence runs its body at once up to the first wait, so
// some marks exist before any frame; later ones appear as Step or StepFrames ends the waits. Marks
// that carry the frame count show when a wait ended, not only that it did. Tests that stop
// something also check that runningCount is back to 0 or that no further marks arrive.
class Sequencer : public Behaviour {
 public:
  std::vector<std::string> marks;
  // Kept as a member so that CachedTwice awaits the same object twice; each co_await has to
  // measure a full second of its own.
  WaitForSeconds oneSecond{1};

  Coroutine Seconds(float s) {
    marks.push_back("begin");
    co_await WaitForSeconds(s);
    marks.push_back("end@" + std::to_string(Time::frameCount()));
  }
  Coroutine CachedTwice() {
    co_await oneSecond;
    marks.push_back("first");
    co_await oneSecond;
    marks.push_back("second");
  }
  Coroutine Frames() {
    for (int i = 0; i < 3; ++i) {
      marks.push_back("frame" + std::to_string(Time::frameCount()));
      co_await NextFrame();
    }
  }
  Coroutine Realtime(float s) {
    co_await WaitForSecondsRealtime(s);
    marks.push_back("real");
  }
  Coroutine EndOfFrame() {
    co_await WaitForEndOfFrame();
    marks.push_back("eof" + std::to_string(Time::frameCount()));
    co_await WaitForEndOfFrame();
    marks.push_back("eof" + std::to_string(Time::frameCount()));
  }
  Coroutine Child() {
    marks.push_back("child-begin");
    co_await NextFrame();
    marks.push_back("child-end");
  }
  Coroutine Instant() {
    marks.push_back("instant");
    co_return;
  }
  Coroutine Parent() {
    co_await Instant();
    marks.push_back("after-instant");
    co_await Child();
    marks.push_back("parent-end");
  }
  Coroutine Forever() {
    for (;;) {
      marks.push_back("tick");
      co_await NextFrame();
    }
  }
  Coroutine Operation(AsyncOperationPtr op) {
    co_await WaitUntilDone(op);
    marks.push_back("op-done");
  }
  Coroutine Watch(CoroutineHandle other) {
    co_await WaitForCoroutine(other);
    marks.push_back("watched-ended");
  }
  // The test stores the handle in self only after StartCoroutine returns, and by then the body has
  // already run up to its first wait. That wait must therefore come before the stop, or self would
  // still be empty.
  Coroutine StopsItself() {
    marks.push_back("a");
    co_await NextFrame();
    StopCoroutine(self);
    // The stop has to take effect here at the latest: the sequence must not come back from this
    // wait to record "never".
    co_await NextFrame();
    marks.push_back("never");
  }
  // Has no wait, so the object is deactivated while the parent is still inside its co_await on
  // this sub-sequence.
  Coroutine DeactivatesItsObject() {
    marks.push_back("child deactivates");
    gameObject()->SetActive(false);
    co_return;
  }
  Coroutine StopsEverything() {
    marks.push_back("child stops all");
    StopAllCoroutines();
    // StopAllCoroutines covers this sub-sequence and the parent awaiting it, so neither "child
    // goes on" nor "parent goes on" may follow.
    co_await NextFrame();
    marks.push_back("child goes on");
  }
  Coroutine AwaitsAStopper(bool deactivate) {
    if (deactivate) {
      co_await DeactivatesItsObject();
    } else {
      co_await StopsEverything();
    }
    marks.push_back("parent goes on");
  }
  CoroutineHandle self;
};

struct CoroutineTest : ::testing::Test {
  // Must stay declared before the member below: Create takes no engine argument, so an engine has
  // to exist when that initializer runs.
  Engine engine;
  Sequencer* s = GameObject::Create("seq")->AddComponent<Sequencer>();
};

TEST_F(CoroutineTest, WaitForSecondsAcrossTimeScales) {
  struct Case {
    float scale;
    float wait;
    int expectedFrame;  // frames of 0.125 s; the wait ends in the first frame at or past it
  };
  // A frame adds 0.125 s times the scale. For a wait of 0.375 s that gives 3 frames at scale 1, 2
  // at scale 2 (0.25, then 0.5, past the mark) and 6 at scale 0.5 (0.0625 each). These values are
  // exact in binary, so rounding can't move a wait into a neighbouring frame.
  const Case cases[] = {{1, 0.375f, 3}, {2, 0.375f, 2}, {0.5f, 0.375f, 6}, {1, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << " wait " << c.wait);
    // A fresh engine per case starts the frame count again, which lets expectedFrame be an
    // absolute number.
    Engine e;
    auto* seq = GameObject::Create("seq")->AddComponent<Sequencer>();
    Time::SetTimeScale(c.scale);
    seq->StartCoroutine(seq->Seconds(c.wait));
    ASSERT_EQ(seq->marks, std::vector<std::string>{"begin"});  // ran at once up to the wait
    // The limit of 10 frames turns a wait that never ends into a failed size check instead of a
    // hang.
    for (int i = 0; i < 10 && seq->marks.size() < 2; ++i) e.Step(0.125);
    ASSERT_EQ(seq->marks.size(), 2u);
    // A wait of 0 still resumes in the next frame, never in the one it was started in.
    EXPECT_EQ(seq->marks[1], "end@" + std::to_string(c.expectedFrame));
  }
}

TEST_F(CoroutineTest, PausedGameTimeHoldsWaitsButNotRealtimeWaits) {
  Time::SetTimeScale(0);
  s->StartCoroutine(s->Seconds(0.5f));
  s->StartCoroutine(s->Realtime(0.5f));
  // Ten frames of 0.1 s make one second of real time, twice what the realtime wait needs, while
  // game time stands still at scale 0.
  engine.StepFrames(10, 0.1);
  EXPECT_EQ(s->marks, (std::vector<std::string>{"begin", "real"}));
}

TEST_F(CoroutineTest, ReusableWaitObject) {
  s->StartCoroutine(s->CachedTwice());
  // Ten frames make up the one second. If the second co_await reused the first one's end time,
  // "second" would already show up here.
  engine.StepFrames(10, 0.1);
  EXPECT_EQ(s->marks, (std::vector<std::string>{"first"}));
  engine.StepFrames(10, 0.1);
  EXPECT_EQ(s->marks, (std::vector<std::string>{"first", "second"}));
}

TEST_F(CoroutineTest, OneFrameWaitsAndEndOfFrame) {
  engine.Step(0.02);  // frame 1
  // The first mark is "frame1" because the body runs inside this call, before frame 2 begins. From
  // then on each frame resumes this sequence ahead of the end-of-frame one.
  s->StartCoroutine(s->Frames());
  s->StartCoroutine(s->EndOfFrame());
  engine.StepFrames(3, 0.02);
  // Started between frames 1 and 2: the end-of-frame wait ends in frame 2, the next in 3.
  EXPECT_EQ(s->marks, (std::vector<std::string>{"frame1", "frame2", "eof2", "frame3", "eof3"}));
}

TEST_F(CoroutineTest, SubSequencesRunToTheirEndFirst) {
  // Instant never waits, so the parent passes it within this call and stops only at the NextFrame
  // inside Child. One frame later Child ends and the parent finishes in that same frame.
  s->StartCoroutine(s->Parent());
  EXPECT_EQ(s->marks, (std::vector<std::string>{"instant", "after-instant", "child-begin"}));
  engine.Step(0.02);
  EXPECT_EQ(s->marks, (std::vector<std::string>{"instant", "after-instant", "child-begin", "child-end", "parent-end"}));
  EXPECT_EQ(engine.coroutines().runningCount(), 0);
}

TEST_F(CoroutineTest, StopByHandle) {
  CoroutineHandle h = s->StartCoroutine(s->Forever());
  EXPECT_TRUE(h.IsRunning());
  engine.StepFrames(2, 0.02);
  s->StopCoroutine(h);
  EXPECT_FALSE(h.IsRunning());
  engine.StepFrames(3, 0.02);
  // One tick from the start itself and one from each of the two frames; the three frames after the
  // stop add none.
  EXPECT_EQ(s->marks.size(), 3u);

  s->marks.clear();
  s->self = s->StartCoroutine(s->StopsItself());
  engine.StepFrames(2, 0.02);
  EXPECT_EQ(s->marks, (std::vector<std::string>{"a"}));
}

TEST_F(CoroutineTest, StoppingAParentStopsItsSubSequence) {
  CoroutineHandle h = s->StartCoroutine(s->Parent());
  // The parent is waiting inside Child at this point, so both must go: "child-end" may not appear
  // in the frames that follow.
  s->StopCoroutine(h);
  engine.StepFrames(2, 0.02);
  EXPECT_EQ(s->marks, (std::vector<std::string>{"instant", "after-instant", "child-begin"}));
  EXPECT_EQ(engine.coroutines().runningCount(), 0);
}

TEST_F(CoroutineTest, ASubSequenceThatStopsItsParentAtOnceEndsBoth) {
  for (const bool deactivate : {true, false}) {
    SCOPED_TRACE(deactivate ? "deactivates the object" : "stops every sequence");
    // The first round leaves the object inactive, and an inactive object refuses to start
    // sequences.
    s->gameObject()->SetActive(true);
    s->marks.clear();
    s->StartCoroutine(s->AwaitsAStopper(deactivate));
    engine.StepFrames(2, 0.02);
    ASSERT_EQ(s->marks.size(), 1u);
    EXPECT_EQ(engine.coroutines().runningCount(), 0);
  }
}

TEST_F(CoroutineTest, DisablingKeepsSequencesDeactivatingStopsThem) {
  s->StartCoroutine(s->Forever());
  s->SetEnabled(false);
  engine.StepFrames(2, 0.02);
  EXPECT_EQ(s->marks.size(), 3u);
  s->gameObject()->SetActive(false);
  // Disabling the behaviour let two more ticks through, 3 with the first; deactivating its object
  // must end the sequence for good.
  engine.StepFrames(2, 0.02);
  EXPECT_EQ(s->marks.size(), 3u);
  s->gameObject()->SetActive(true);
  engine.StepFrames(2, 0.02);
  EXPECT_EQ(s->marks.size(), 3u);  // not restarted by reactivation
  EXPECT_EQ(engine.coroutines().runningCount(), 0);
}

TEST_F(CoroutineTest, InactiveObjectRefusesToStartOne) {
  LogCapture log;
  s->gameObject()->SetActive(false);
  CoroutineHandle h = s->StartCoroutine(s->Forever());
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(s->marks.empty());
  EXPECT_EQ(log.Count(LogLevel::Warning, "inactive"), 1);
}

TEST_F(CoroutineTest, DestroyedOwnerEndsItsSequencesAndWaitersGoOn) {
  // The watcher sits on an object of its own, so it outlives the owner. Forever has no end, so
  // only the destruction can release the wait.
  auto* watcher = GameObject::Create("watcher")->AddComponent<Sequencer>();
  CoroutineHandle h = s->StartCoroutine(s->Forever());
  watcher->StartCoroutine(watcher->Watch(h));
  engine.Step(0.02);
  Destroy(s->gameObject());
  engine.StepFrames(2, 0.02);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(watcher->marks, (std::vector<std::string>{"watched-ended"}));
}

TEST_F(CoroutineTest, WaitForAnOperation) {
  auto op = std::make_shared<AsyncOperation>();
  s->StartCoroutine(s->Operation(op));
  engine.StepFrames(3, 0.02);
  EXPECT_TRUE(s->marks.empty());
  op->isDone = true;
  engine.Step(0.02);
  EXPECT_EQ(s->marks, (std::vector<std::string>{"op-done"}));
}

TEST_F(CoroutineTest, NaNWaitIsTreatedAsZero) {
  LogCapture log;
  Log::ResetOnce();
  // Comparisons with NaN are false, so a plain "has enough time passed" check would never succeed
  // and the sequence would hang.
  s->StartCoroutine(s->Seconds(NAN));
  engine.Step(0.02);
  EXPECT_EQ(s->marks.size(), 2u);
  EXPECT_EQ(log.Count(LogLevel::Warning, "NaN"), 1);
}

}  // namespace
