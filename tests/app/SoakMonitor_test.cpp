// The soak's verdict: growth after the warm-up rounds, never during them.
#include <gtest/gtest.h>

#include "app/SoakMonitor.h"

namespace app {
namespace {

// Lets the tables give resident memory in megabytes while the stats hold bytes.
constexpr int64_t kMB = 1024 * 1024;

// Rounds are given oldest first, each as resident bytes, open files and threads. A run that cannot
// be judged still expects ok to be true, so having no verdict does not count as a failure.
struct Case {
  const char* name;
  std::vector<engine::ProcessStats> rounds;
  bool judged;
  bool ok;
  const char* says;
};

TEST(SoakMonitor, JudgesGrowthAfterTheWarmUpOnly) {
  // The expectations fit the third round as the base: 209 and 205 MB against 200 stay within 5 %,
  // while 211 is 5.5 % over. Measured from the second round, 205 against 180 would be nearly 14 %
  // growth. Files and threads get no such margin: one more fails.
  const Case cases[] = {
      {"too short", {{100 * kMB, 20, 5}, {200 * kMB, 25, 9}}, false, true, "too short"},
      {"warm-up growth is not held against it",
       {{100 * kMB, 20, 5}, {180 * kMB, 24, 9}, {200 * kMB, 24, 9}, {209 * kMB, 24, 9}, {205 * kMB, 24, 9}},
       true, true, "steady"},
      {"memory creeping past 5 %", {{100 * kMB, 20, 5}, {190 * kMB, 24, 9}, {200 * kMB, 24, 9}, {211 * kMB, 24, 9}},
       true, false, "resident memory grew"},
      {"a descriptor left open", {{100 * kMB, 20, 5}, {190 * kMB, 24, 9}, {200 * kMB, 24, 9}, {200 * kMB, 25, 9}},
       true, false, "open files grew"},
      {"a thread left running", {{100 * kMB, 20, 5}, {190 * kMB, 24, 9}, {200 * kMB, 24, 9}, {200 * kMB, 24, 10}},
       true, false, "threads grew"},
      {"fewer files later is fine", {{100 * kMB, 20, 5}, {190 * kMB, 24, 9}, {200 * kMB, 24, 9}, {200 * kMB, 22, 8}},
       true, true, "steady"},
      {"no figures from the system", {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}}, false, true, "no process"},
  };
  for (const Case& c : cases) {
    SoakMonitor monitor;
    for (const auto& r : c.rounds) monitor.RoundEnded(r);
    const SoakMonitor::Verdict v = monitor.Judge();
    EXPECT_EQ(v.judged, c.judged) << c.name;
    EXPECT_EQ(v.ok, c.ok) << c.name << ": " << v.text;
    EXPECT_NE(v.text.find(c.says), std::string::npos) << c.name << ": " << v.text;
  }
}

TEST(SoakMonitor, TheMinuteLineCarriesEveryFigure) {
  // The product is cut to whole bytes, and the line must still round it back to 412.3.
  EXPECT_EQ(SoakMonitor::MinuteLine(3, 2, 27, {static_cast<int64_t>(412.3 * kMB), 23, 9}),
            "Soak, minute 3: 2 rounds done, 27 scenes loaded, resident 412.3 MB, 23 open files, 9 threads");
}

}  // namespace
}  // namespace app
