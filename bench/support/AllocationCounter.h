#pragma once
// Counts heap allocations made by a benchmark program; every program links the counting
// operator new of AllocationCounter.cpp.
#include <atomic>
#include <cstdint>

namespace bench {

std::atomic<int64_t>& AllocationCount();

}  // namespace bench
