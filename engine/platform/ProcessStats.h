#pragma once
// What the running process holds: resident memory, open file descriptors and threads, read
// from /proc (Linux). For the soak run, which watches them over hours for leaks. Figures the
// system does not give read as -1.
#include <cstdint>

namespace engine {

struct ProcessStats {
  int64_t residentBytes = -1;
  int openFiles = -1;
  int threads = -1;

  static ProcessStats Read();
};

}  // namespace engine
