#pragma once
// Times of drawn frames, each one finished (shown or waited for) before the next starts, and
// the counters every frame benchmark reports: fps, mean and 95th-percentile frame time, the
// processor time of all the process's threads per frame (the driver's too: a figure that
// moves less than wall time on a busy machine), the processor time of the thread that runs the
// game and submits the drawing (near the frame time when it is what limits the frame), and what
// the renderer drew in the last frame.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <vector>

namespace engine {
struct RenderStats;
}

namespace bench {

class FrameTimes {
 public:
  // Times one frame: `frame` must return only once the frame is finished.
  template <typename Frame>
  void Time(Frame&& frame) {
    const double cpuStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double threadStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const auto start = std::chrono::steady_clock::now();
    frame();
    seconds_.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    cpuSeconds_ += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
    threadSeconds_ += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart;
  }
  int64_t frames() const { return static_cast<int64_t>(seconds_.size()); }
  double totalSeconds() const;
  // Sets the iteration's time (for UseManualTime) and the counters.
  // `drawing` (null without one) adds what the renderer drew in the last frame.
  void Report(benchmark::State& state, const engine::RenderStats* drawing) const;

 private:
  static double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }

  std::vector<double> seconds_;
  double cpuSeconds_ = 0;
  double threadSeconds_ = 0;
};

}  // namespace bench
