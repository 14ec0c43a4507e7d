/*
 * Turns the recorded frame times into one manual iteration time and per-frame figures in
 * milliseconds.
 */
#include "bench/support/FrameTimes.h"

#include <algorithm>
#include <numeric>

#include "engine/render/RenderSystem.h"

namespace bench {

double FrameTimes::totalSeconds() const { return std::accumulate(seconds_.begin(), seconds_.end(), 0.0); }

void FrameTimes::Report(benchmark::State& state, const engine::RenderStats* drawing) const {
  // Without frames the divisions below would be by zero and the sorted copy would have no element
  // to read.
  if (seconds_.empty()) return;
  const double total = totalSeconds();
  state.SetIterationTime(total);
  std::vector<double> sorted = seconds_;
  std::sort(sorted.begin(), sorted.end());
  const double frames = static_cast<double>(seconds_.size());
  state.counters["frames"] = frames;
  state.counters["fps"] = frames / total;
  state.counters["frame_ms"] = 1000 * total / frames;
  // The rank is rounded down: with 100 frames, 0.95 × 99 = 94.05 picks index 94, the 95th smallest
  // time.
  state.counters["frame_ms_p95"] = 1000 * sorted[static_cast<size_t>(0.95 * (frames - 1))];
  state.counters["cpu_ms"] = 1000 * cpuSeconds_ / frames;
  state.counters["game_thread_ms"] = 1000 * threadSeconds_ / frames;
  if (drawing) {
    state.counters["views"] = drawing->views;
    state.counters["drawn"] = drawing->drawn;
    state.counters["triangles"] = drawing->triangles;
  }
}

}  // namespace bench
