#pragma once
// The figures of a soak run and its verdict. The process is measured between rounds, when no
// game runs (the services of the last round are gone), so the same moment is compared each
// time; the first rounds warm up (the shared sounds and models, the navigation cache, the
// driver's pools) and are not judged. After them resident memory may not grow by more than
// kMemoryGrowth of the first judged round's, and open files and threads may not grow at all.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/ProcessStats.h"

namespace app {

class SoakMonitor {
 public:
  static constexpr int kWarmUpRounds = 2;
  static constexpr double kMemoryGrowth = 0.05;

  struct Verdict {
    bool judged = false;  // enough rounds to judge memory
    bool ok = true;
    std::string text;     // one line for the log
  };

  void RoundEnded(const engine::ProcessStats& stats) { rounds_.push_back(stats); }
  int rounds() const { return static_cast<int>(rounds_.size()); }

  // The per-minute line.
  static std::string MinuteLine(int minute, int rounds, int64_t scenesLoaded, const engine::ProcessStats& stats);
  Verdict Judge() const;

 private:
  std::vector<engine::ProcessStats> rounds_;
};

}  // namespace app
