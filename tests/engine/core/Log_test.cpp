// Throttled lines: a failure that repeats is counted every time and logged ever more rarely.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

using namespace engine;

namespace {

// Repeats one error under a key and checks that it is logged at counts 1, 2, 4, 8 and 16, while
// another key keeps its own count.
TEST(Log, ThrottledLinesCountEveryTime) {
  Log::ResetOnce();
  LogCapture log;
  // Calls 17 to 20 add no line.
  for (int i = 0; i < 20; ++i) Log::ErrorThrottled("disk", "The disk failed.");
  Log::ErrorThrottled("other", "Something else failed.");
  std::vector<std::string> texts;
  for (const LogLine& line : log.lines()) texts.push_back(line.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"The disk failed.", "The disk failed. (2 times so far)",
                                             "The disk failed. (4 times so far)", "The disk failed. (8 times so far)",
                                             "The disk failed. (16 times so far)", "Something else failed."}));
  EXPECT_EQ(log.Count(LogLevel::Error), 6);
  // Resets the counts, so the next failure is a first one again; Clear only empties the capture.
  Log::ResetOnce();
  log.Clear();
  Log::ErrorThrottled("disk", "The disk failed.");
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
