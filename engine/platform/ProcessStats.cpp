#include "engine/platform/ProcessStats.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine {

ProcessStats ProcessStats::Read() {
  ProcessStats stats;
  // statm: sizes in pages, the second one resident.
  if (std::ifstream statm("/proc/self/statm"); statm) {
    int64_t size = 0, resident = 0;
    if (statm >> size >> resident) stats.residentBytes = resident * static_cast<int64_t>(sysconf(_SC_PAGESIZE));
  }
  if (std::ifstream status("/proc/self/status"); status) {
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("Threads:", 0) == 0) stats.threads = std::stoi(line.substr(8));
    }
  }
  std::error_code error;
  std::filesystem::directory_iterator fds("/proc/self/fd", error);
  if (!error) {
    int count = 0;
    for (const auto& entry : fds) {
      (void)entry;
      ++count;
    }
    // The listing's own descriptor is one of them.
    stats.openFiles = count - 1;
  }
  return stats;
}

}  // namespace engine
