#pragma once
// Calls that come due after a delay and run on the main thread, in the order they came due
// (then in the order they were posted). A call posted while others run waits for the next
// Run, so a completion never runs inside the request that caused it.
#include <functional>
#include <vector>

namespace engine {

class DelayedCalls {
 public:
  void Post(double now, double delay, std::function<void()> call);
  // Runs every call due at `now`.
  void Run(double now);
  void Clear() { calls_.clear(); }
  bool empty() const { return calls_.empty(); }

 private:
  struct Call {
    double due;
    long order;
    std::function<void()> call;
  };
  std::vector<Call> calls_;
  long posted_ = 0;
};

}  // namespace engine
