/*
 * Runs timed sequences as C++20 coroutines, one per slot of a record table. An awaiter's
 * await_suspend writes a wait condition into the promise; the two resume passes compare it with
 * the current frame and clocks and call Run on the slots that are due. Finish and
 * Coroutine::await_suspend pass control between a parent and its sub-sequence. Ending or stopping
 * a sequence clears its live flag and queues its frame, since it may still be on the stack;
 * Collect destroys the frame and recycles the slot later.
 */
#include "engine/core/Coroutine.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// The scheduler whose sequence is running right now, if any.
CoroutineScheduler*& RunningScheduler() {
  static CoroutineScheduler* running = nullptr;
  return running;
}

// Slot 3 in generation 2 becomes 0x0000000200000003. Generations start at 1, so slot 0 first gets
// 0x100000000 and 0 is free to mean "no sequence".
uint64_t MakeId(uint32_t index, uint32_t generation) {
  return (static_cast<uint64_t>(generation) << 32) | index;
}

// Comparisons with NaN are false, so a NaN deadline would never be reached in Ready and the
// sequence would hang. Negative values pass through; the frame bound still holds those waits until
// the next frame.
float SaneSeconds(float seconds) {
  if (std::isnan(seconds)) {
    Log::WarningOnce("coroutine-nan-wait", "A timed sequence waited NaN seconds; treated as 0.");
    return 0;
  }
  return seconds;
}

}  // namespace

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
  if (this != &other) {
    if (frame_) frame_.destroy();
    frame_ = other.frame_;
    other.frame_ = nullptr;
  }
  return *this;
}

Coroutine::~Coroutine() {
  if (frame_) frame_.destroy();
}

// Runs the child up to its first wait inside this call. Returning false resumes the awaiting
// sequence at once; returning true leaves it suspended.
bool Coroutine::await_suspend(CoroutineFrame awaiting) {
  CoroutineScheduler* scheduler = CoroutineScheduler::Current();
  CoroutinePromise& parent = awaiting.promise();
  CoroutineScheduler::Record* parentRecord = scheduler ? scheduler->Find(parent.id) : nullptr;
  if (!parentRecord || !parentRecord->live || !frame_) return false;  // nothing to wait for

  // The record takes over the frame through Release, so this object's destructor no longer
  // destroys it. Allocate may grow records_, so parentRecord must not be used below this line.
  const uint32_t index = scheduler->Allocate(parentRecord->owner, Release(), parent.id);
  const uint64_t childId = scheduler->records_[index].id;
  parent.wait = WaitKind::Child;
  parent.awaited = childId;
  scheduler->records_[index].parent = 0;  // not yet: a child that ends at once must not resume us
  scheduler->Run(index);
  if (!scheduler->IsRunning(parent.id)) {
    // The child stopped us (or deactivated our object) before its first wait: we stay
    // suspended until our frame is freed, and the child ends with us.
    scheduler->Stop(childId);
    return true;
  }
  if (!scheduler->IsRunning(childId)) return false;  // finished synchronously: carry on
  // The child is suspended now, so from here Finish may resume the parent through this link, and
  // stopping the parent also stops the child.
  scheduler->records_[index].parent = parent.id;
  return true;
}

// Rethrows to learn the exception's type. As nothing escapes, the coroutine goes on to its final
// suspend point, and Run treats it like a normal end: a waiting parent carries on.
void CoroutinePromise::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("A timed sequence ended with an exception: ") + e.what());
  } catch (...) {
    Log::Error("A timed sequence ended with an unknown exception.");
  }
}

bool CoroutineHandle::IsRunning() const {
  CoroutineScheduler* s = CoroutineScheduler::Current();
  return id_ != 0 && s && s->IsRunning(id_);
}

void WaitForSeconds::await_suspend(CoroutineFrame frame) const {
  CoroutinePromise& p = frame.promise();
  p.wait = WaitKind::Seconds;
  // Even a wait of 0 seconds lasts until the next frame: begun in frame 10, it is due in frame 11
  // at the earliest.
  p.frame = Time::frameCount() + 1;
  p.until = Time::time() + SaneSeconds(seconds);
}

void WaitForSecondsRealtime::await_suspend(CoroutineFrame frame) const {
  CoroutinePromise& p = frame.promise();
  p.wait = WaitKind::RealSeconds;
  p.frame = Time::frameCount() + 1;
  p.until = Time::realtimeSinceStartup() + SaneSeconds(seconds);
}

void NextFrame::await_suspend(CoroutineFrame frame) const {
  CoroutinePromise& p = frame.promise();
  p.wait = WaitKind::NextFrame;
  p.frame = Time::frameCount() + 1;
}

void WaitForEndOfFrame::await_suspend(CoroutineFrame frame) const {
  CoroutinePromise& p = frame.promise();
  p.wait = WaitKind::EndOfFrame;
  CoroutineScheduler* s = CoroutineScheduler::Current();
  // Begun in frame 10's update, the wait is due at the end of frame 10; begun inside the
  // end-of-frame pass, it gets 11.
  p.frame = Time::frameCount() + ((s && s->inEndOfFramePass()) ? 1 : 0);
}

void WaitUntilDone::await_suspend(CoroutineFrame frame) const {
  CoroutinePromise& p = frame.promise();
  p.wait = WaitKind::Operation;
  p.operation = operation;
}

void WaitForCoroutine::await_suspend(CoroutineFrame frame) const {
  CoroutinePromise& p = frame.promise();
  // Polled by Ready, with no parent link: stopping the waiting sequence leaves the awaited one
  // running, unlike WaitKind::Child.
  p.wait = WaitKind::Sequence;
  p.awaited = handle.id();
}

CoroutineScheduler::CoroutineScheduler() = default;

CoroutineScheduler::~CoroutineScheduler() { Clear(); }

CoroutineScheduler* CoroutineScheduler::Current() {
  if (CoroutineScheduler* running = RunningScheduler()) return running;
  Engine* engine = Engine::Current();
  return engine ? &engine->coroutines() : nullptr;
}

// The low 32 bits pick the slot; comparing the whole id rejects handles from an earlier
// generation. A freed slot 0 matches id 0, so callers must test live as well.
CoroutineScheduler::Record* CoroutineScheduler::Find(uint64_t id) {
  const uint32_t index = static_cast<uint32_t>(id);
  if (index >= records_.size()) return nullptr;
  Record& r = records_[index];
  return r.id == id ? &r : nullptr;
}

const CoroutineScheduler::Record* CoroutineScheduler::Find(uint64_t id) const {
  return const_cast<CoroutineScheduler*>(this)->Find(id);
}

// Reuses the most recently freed slot before growing the table. Growth moves the records, which
// invalidates references to them held by callers.
uint32_t CoroutineScheduler::Allocate(Behaviour* owner, CoroutineFrame frame, uint64_t parent) {
  uint32_t index;
  if (free_.empty()) {
    index = static_cast<uint32_t>(records_.size());
    records_.push_back({});
  } else {
    index = free_.back();
    free_.pop_back();
  }
  Record& r = records_[index];
  r.frame = frame;
  r.owner = owner;
  r.parent = parent;
  r.id = MakeId(index, r.generation);
  r.resumedPass = -1;
  r.live = true;
  frame.promise().id = r.id;
  return index;
}

// Runs the sequence to its first wait before returning, so the handle may already read as not
// running.
CoroutineHandle CoroutineScheduler::Start(Behaviour* owner, Coroutine routine) {
  CoroutineFrame frame = routine.Release();
  if (!frame) return {};
  const uint32_t index = Allocate(owner, frame, 0);
  const uint64_t id = records_[index].id;
  Run(index);
  return CoroutineHandle(id);
}

void CoroutineScheduler::Run(uint32_t index) {
  // Copied out, because resuming may grow records_ and leave a reference dangling.
  CoroutineFrame frame = records_[index].frame;
  records_[index].resumedPass = pass_;
  // Cleared so that a wait still None after resume() reveals an awaiter that set no condition.
  frame.promise().wait = WaitKind::None;
  // Waits and sub-sequences started by the sequence go to this scheduler, whichever engine
  // is the current one.
  CoroutineScheduler* const outer = std::exchange(RunningScheduler(), this);
  frame.resume();
  RunningScheduler() = outer;
  // The sequence may have started others (records_ may have grown) or stopped itself.
  if (!records_[index].live) return;
  if (frame.done()) {
    Finish(index);
  } else if (frame.promise().wait == WaitKind::None) {
    frame.promise().wait = WaitKind::NextFrame;  // suspended by a foreign awaiter
    frame.promise().frame = Time::frameCount() + 1;
  }
}

void CoroutineScheduler::Finish(uint32_t index) {
  Record& r = records_[index];
  r.live = false;
  toDestroy_.push_back(r.frame);
  const uint64_t parent = r.parent;
  if (parent == 0) return;
  Record* p = Find(parent);
  // The parent is resumed only if it still waits for this very child. That happens on the same
  // stack and may grow records_, so r must not be used after Run.
  if (p && p->live && p->frame.promise().wait == WaitKind::Child && p->frame.promise().awaited == r.id) {
    Run(static_cast<uint32_t>(parent));
  }
}

void CoroutineScheduler::Stop(uint64_t id) {
  Record* r = Find(id);
  if (!r || !r->live) return;
  // Cleared before the recursion, so a second Stop of the same id returns early and the frame is
  // queued once.
  r->live = false;
  toDestroy_.push_back(r->frame);
  // Sub-sequences end with the sequence that awaits them.
  for (size_t i = 0; i < records_.size(); ++i) {
    if (records_[i].live && records_[i].parent == id) Stop(records_[i].id);
  }
}

void CoroutineScheduler::StopAll(const Component* owner) {
  for (size_t i = 0; i < records_.size(); ++i) {
    if (records_[i].live && records_[i].owner == owner) Stop(records_[i].id);
  }
}

bool CoroutineScheduler::IsRunning(uint64_t id) const {
  const Record* r = Find(id);
  return r && r->live;
}

int CoroutineScheduler::runningCount() const {
  int n = 0;
  for (const Record& r : records_) n += r.live ? 1 : 0;
  return n;
}

bool CoroutineScheduler::Ready(const CoroutinePromise& p, int64_t frame, double time, double realtime) const {
  switch (p.wait) {
    case WaitKind::None:
    case WaitKind::NextFrame: return frame >= p.frame;
    case WaitKind::Seconds: return frame >= p.frame && time >= p.until;
    case WaitKind::RealSeconds: return frame >= p.frame && realtime >= p.until;
    case WaitKind::Operation: return !p.operation || p.operation->isDone;
    case WaitKind::Sequence: return !IsRunning(p.awaited);
    // Neither is polled: Finish resumes the parent of a child, and ResumeEndOfFrame handles the
    // other.
    case WaitKind::Child:
    case WaitKind::EndOfFrame: return false;
  }
  return false;
}

void CoroutineScheduler::ResumeFrameWaits(int64_t frame, double time, double realtime) {
  ++pass_;
  // Sequences started during the pass are not resumed again in it: new slots lie beyond n, and
  // reused ones carry this pass's number from Run.
  const size_t n = records_.size();
  for (size_t i = 0; i < n; ++i) {
    const Record& r = records_[i];
    if (!r.live || r.resumedPass == pass_) continue;
    if (Ready(r.frame.promise(), frame, time, realtime)) Run(static_cast<uint32_t>(i));
  }
}

void CoroutineScheduler::ResumeEndOfFrame(int64_t frame) {
  ++pass_;
  inEndOfFrame_ = true;
  const size_t n = records_.size();
  for (size_t i = 0; i < n; ++i) {
    const Record& r = records_[i];
    if (!r.live || r.resumedPass == pass_) continue;
    const CoroutinePromise& p = r.frame.promise();
    if (p.wait == WaitKind::EndOfFrame && frame >= p.frame) Run(static_cast<uint32_t>(i));
  }
  inEndOfFrame_ = false;
}

void CoroutineScheduler::Collect() {
  if (toDestroy_.empty()) return;
  // Destroying a frame runs its locals' destructors, which may stop or finish others.
  while (!toDestroy_.empty()) {
    std::vector<CoroutineFrame> batch;
    // Swapped out because destructors may append to toDestroy_ while the batch is walked.
    batch.swap(toDestroy_);
    for (CoroutineFrame f : batch) f.destroy();
  }
  for (uint32_t i = 0; i < records_.size(); ++i) {
    Record& r = records_[i];
    // A dead record that still has a frame was not recycled yet; clearing the frame keeps its slot
    // from entering free_ twice. The higher generation makes old handles stop matching.
    if (!r.live && r.frame) {
      r.frame = nullptr;
      r.owner = nullptr;
      r.id = 0;
      ++r.generation;
      free_.push_back(i);
    }
  }
}

void CoroutineScheduler::Clear() {
  for (Record& r : records_) {
    if (r.live) {
      r.live = false;
      toDestroy_.push_back(r.frame);
    }
  }
  Collect();
}

}  // namespace engine
