/*
 * Formats the figures of a soak run and judges whether the process kept growing. RoundEnded
 * collects one measurement per round; Judge takes the first round after the warm-up as its base
 * and compares the later ones with it. MinuteLine is independent of that history and only formats
 * what it is given.
 */
#include "app/SoakMonitor.h"

#include <algorithm>
#include <cstdio>

namespace app {
namespace {

std::string Megabytes(int64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return text;
}

}  // namespace

std::string SoakMonitor::MinuteLine(int minute, int rounds, int64_t scenesLoaded, const engine::ProcessStats& stats) {
  return "Soak, minute " + std::to_string(minute) + ": " + std::to_string(rounds) + " rounds done, " +
         std::to_string(scenesLoaded) + " scenes loaded, resident " + Megabytes(stats.residentBytes) + ", " +
         std::to_string(stats.openFiles) + " open files, " + std::to_string(stats.threads) + " threads";
}

SoakMonitor::Verdict SoakMonitor::Judge() const {
  Verdict v;
  // With two warm-up rounds at least three are needed. The verdict returned here has judged false
  // but ok still true, so callers must look at both.
  if (rounds() <= kWarmUpRounds) {
    v.text = "too short to judge: " + std::to_string(rounds()) + " rounds, the first " + std::to_string(kWarmUpRounds) +
             " warm up";
    return v;
  }
  for (const auto& r : rounds_) {
    // A negative figure counts as unavailable, and a single one in any round, warm-up included,
    // prevents a judgement.
    if (r.residentBytes < 0 || r.openFiles < 0 || r.threads < 0) {
      v.text = "the system gives no process figures to judge";
      return v;
    }
  }
  v.judged = true;
  const engine::ProcessStats& base = rounds_[kWarmUpRounds];
  const auto later = rounds_.begin() + kWarmUpRounds;
  // The search includes the base round, so the peak is never below the base and growth is never
  // negative. A base of 200 MB and a peak of 212 MB give 0.06, printed as "+6.0 %" and over the
  // limit.
  const int64_t peak = std::max_element(later, rounds_.end(), [](const auto& a, const auto& b) {
                         return a.residentBytes < b.residentBytes;
                       })->residentBytes;
  const engine::ProcessStats& last = rounds_.back();
  const double growth = static_cast<double>(peak - base.residentBytes) / static_cast<double>(base.residentBytes);
  char percent[32];
  std::snprintf(percent, sizeof percent, "%+.1f %%", growth * 100);
  std::string problems;
  if (growth > kMemoryGrowth) problems += "; resident memory grew past 5 %";
  // Files and threads are compared by the last round alone, so a rise that has gone again by then
  // is not held against the run.
  if (last.openFiles > base.openFiles) problems += "; open files grew";
  if (last.threads > base.threads) problems += "; threads grew";
  v.ok = problems.empty();
  v.text = std::string(v.ok ? "steady" : "LEAKING") + " over " + std::to_string(rounds() - kWarmUpRounds) +
           " judged rounds: resident " + Megabytes(base.residentBytes) + " after warm-up, peak " + Megabytes(peak) +
           " (" + percent + "), open files " + std::to_string(base.openFiles) + " -> " +
           std::to_string(last.openFiles) + ", threads " + std::to_string(base.threads) + " -> " +
           std::to_string(last.threads) + problems;
  return v;
}

}  // namespace app
