#pragma once
// Timed sequences: C++20 coroutines owned by a behaviour and resumed by the frame loop.
//
//   Coroutine FadeOut() {
//     co_await WaitForSeconds(1);
//     co_await NextFrame();
//     co_await SubSequence();   // runs it to completion first; stopped with this one
//   }
//   StartCoroutine(FadeOut());
//
// Write sequences as member functions; a lambda's captures do not outlive the lambda.
#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

class Behaviour;
class Component;
struct CoroutinePromise;
using CoroutineFrame = std::coroutine_handle<CoroutinePromise>;

enum class WaitKind : uint8_t { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Operation, Sequence, Child };

class Coroutine {
 public:
  using promise_type = CoroutinePromise;

  explicit Coroutine(CoroutineFrame frame) : frame_(frame) {}
  Coroutine(Coroutine&& other) noexcept : frame_(other.frame_) { other.frame_ = nullptr; }
  Coroutine& operator=(Coroutine&& other) noexcept;
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine();  // a sequence never started is discarded

  CoroutineFrame Release() {
    CoroutineFrame f = frame_;
    frame_ = nullptr;
    return f;
  }

  // Awaiting a Coroutine runs it as a sub-sequence of the awaiting one.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(CoroutineFrame awaiting);
  void await_resume() const noexcept {}

 private:
  CoroutineFrame frame_;
};

struct CoroutinePromise {
  Coroutine get_return_object() { return Coroutine(CoroutineFrame::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept;

  // What the sequence waits for; set by the awaiters below.
  WaitKind wait = WaitKind::None;
  int64_t frame = 0;     // earliest frame in which it may resume
  double until = 0;      // for waits of seconds
  AsyncOperationPtr operation;
  uint64_t awaited = 0;  // the sequence waited for
  uint64_t id = 0;
};

// Names one running sequence; reads as not running once it ended or was stopped.
class CoroutineHandle {
 public:
  CoroutineHandle() = default;
  explicit CoroutineHandle(uint64_t id) : id_(id) {}
  uint64_t id() const { return id_; }
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }

 private:
  uint64_t id_ = 0;
};

// Waits `seconds` of game time; resumes in the first later frame whose time has reached it.
// Reusable: keep one as a field and await it again.
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(CoroutineFrame frame) const;
  void await_resume() const noexcept {}
};

// Waits `seconds` of real time, unaffected by the time scale.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(CoroutineFrame frame) const;
  void await_resume() const noexcept {}
};

// Resumes in the next frame, after its every-frame calls.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(CoroutineFrame frame) const;
  void await_resume() const noexcept {}
};

// Resumes after this frame is rendered (the next frame's end when already past it).
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(CoroutineFrame frame) const;
  void await_resume() const noexcept {}
};

// Resumes once a background operation is done.
struct WaitUntilDone {
  explicit WaitUntilDone(AsyncOperationPtr op) : operation(std::move(op)) {}
  AsyncOperationPtr operation;
  bool await_ready() const noexcept { return !operation || operation->isDone; }
  void await_suspend(CoroutineFrame frame) const;
  void await_resume() const noexcept {}
};

// Resumes once another, independently started sequence has ended or was stopped.
struct WaitForCoroutine {
  explicit WaitForCoroutine(CoroutineHandle h) : handle(h) {}
  CoroutineHandle handle;
  bool await_ready() const noexcept { return !handle.IsRunning(); }
  void await_suspend(CoroutineFrame frame) const;
  void await_resume() const noexcept {}
};

// Runs the sequences of one engine.
class CoroutineScheduler {
 public:
  CoroutineScheduler();
  ~CoroutineScheduler();
  CoroutineScheduler(const CoroutineScheduler&) = delete;
  CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

  // The scheduler of the sequence running now; else the current engine's.
  static CoroutineScheduler* Current();

  CoroutineHandle Start(Behaviour* owner, Coroutine routine);
  void Stop(uint64_t id);
  // Any component may be asked for: only behaviours own sequences.
  void StopAll(const Component* owner);
  bool IsRunning(uint64_t id) const;
  int runningCount() const;

  // Frame loop steps: resume waits of frames, seconds, operations; then end-of-frame waits.
  void ResumeFrameWaits(int64_t frame, double time, double realtime);
  void ResumeEndOfFrame(int64_t frame);
  // Frees the frames of sequences that ended or were stopped.
  void Collect();
  // Ends every sequence (engine shutdown).
  void Clear();

  bool inEndOfFramePass() const { return inEndOfFrame_; }

 private:
  friend class Coroutine;
  struct Record {
    CoroutineFrame frame;
    Behaviour* owner = nullptr;
    uint64_t id = 0;
    uint64_t parent = 0;  // set for sub-sequences: the sequence awaiting this one
    uint32_t generation = 1;
    int64_t resumedPass = -1;
    bool live = false;
  };

  Record* Find(uint64_t id);
  const Record* Find(uint64_t id) const;
  uint32_t Allocate(Behaviour* owner, CoroutineFrame frame, uint64_t parent);
  // Runs the sequence in `index` until its next wait; on its end, resumes the parent it was a
  // sub-sequence of.
  void Run(uint32_t index);
  bool Ready(const CoroutinePromise& p, int64_t frame, double time, double realtime) const;
  void Finish(uint32_t index);

  std::vector<Record> records_;
  std::vector<uint32_t> free_;
  std::vector<CoroutineFrame> toDestroy_;
  int64_t pass_ = 0;
  bool inEndOfFrame_ = false;
};

}  // namespace engine
