/*
 * Formats and filters log lines. Every line ends in `Write`, which hands it to the installed sink
 * or else prints it to standard error. The once and throttled variants decide by key beforehand,
 * using tables that last for the whole process until `ResetOnce`. `LogCapture` works by swapping
 * the sink for its own lifetime.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace engine {
namespace {

// A local static is built on first use, so logging also works while other globals are still being
// initialised.
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

std::set<std::string, std::less<>>& SeenKeys() {
  static std::set<std::string, std::less<>> keys;
  return keys;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

std::map<std::string, int64_t, std::less<>>& Counts() {
  static std::map<std::string, int64_t, std::less<>> counts;
  return counts;
}

// Warnings and errors share this set: a key used by `WarningOnce` also silences `ErrorOnce` for
// the same key.
bool FirstTime(std::string_view key) {
  auto& keys = SeenKeys();
  if (keys.find(key) != keys.end()) return false;
  keys.emplace(key);
  return true;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  if (auto& sink = CurrentSink()) {
    sink(level, text);
    return;
  }
  // The precision bounds the read, because a string_view need not end in a null character.
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::WarningOnce(std::string_view key, std::string_view text) {
  if (FirstTime(key)) Warning(text);
}

void Log::ErrorOnce(std::string_view key, std::string_view text) {
  if (FirstTime(key)) Error(text);
}

void Log::ErrorThrottled(std::string_view key, std::string_view text) {
  auto& counts = Counts();
  auto it = counts.find(key);
  if (it == counts.end()) it = counts.emplace(std::string(key), 0).first;
  const int64_t n = ++it->second;
  // A power of two has a single bit set, so clearing its lowest bit leaves 0. For n = 6, 110 & 101
  // = 100 and the line is skipped; for n = 8, 1000 & 0111 = 0 and it is logged.
  if ((n & (n - 1)) != 0) return;  // not a power of two
  if (n == 1) {
    Error(text);
  } else {
    Error(std::string(text) + " (" + std::to_string(n) + " times so far)");
  }
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::ResetOnce() {
  SeenKeys().clear();
  Counts().clear();
}

// The sink holds `this`, so the capture must stay at one address. Nested captures must end in
// reverse order, since each puts back the sink it found.
LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
  int n = 0;
  for (const auto& line : lines_) {
    // An empty fragment is found at position 0 of any text, so the default counts every line at
    // the level.
    if (line.level == level && line.text.find(fragment) != std::string::npos) ++n;
  }
  return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& line : lines_) {
    if (line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
