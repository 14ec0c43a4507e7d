#pragma once
// Log at information, warning and error level. Lines go to standard error unless a sink is
// installed (tests read lines through `LogCapture`).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Logs `text` only the first time `key` is seen in this run: for conditions that would
  // otherwise repeat every frame.
  static void WarningOnce(std::string_view key, std::string_view text);
  static void ErrorOnce(std::string_view key, std::string_view text);
  // For failures that may repeat often: logs the 1st, 2nd, 4th, 8th, ... time `key` is seen,
  // each line after the first with how many times it happened so far, so none goes
  // uncounted and none floods the log.
  static void ErrorThrottled(std::string_view key, std::string_view text);

  // Replaces the output; an empty sink restores standard error. Returns the previous sink.
  static Sink SetSink(Sink sink);
  // Forgets which once-keys were seen and the throttled counts (tests start from a clean slate).
  static void ResetOnce();
};

// Collects every line logged while it lives; also echoes nothing to stderr.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  // Number of lines at `level` whose text contains `fragment`.
  int Count(LogLevel level, std::string_view fragment = {}) const;
  bool Contains(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  Log::Sink previous_;
};

}  // namespace engine
