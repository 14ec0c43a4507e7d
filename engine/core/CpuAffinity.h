#pragma once
// The CPUs this process may run on. Worker pools size themselves by its affinity mask, not by
// the machine: under `taskset -c 0,1` a 15-core machine offers 2.
namespace engine {

struct CpuAffinity {
  // At least 1; the machine's count where the mask cannot be read.
  static unsigned UsableCores();
};

}  // namespace engine
