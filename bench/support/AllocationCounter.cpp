/*
 * Replaces the global new and delete with malloc and free, counting requests in one shared atomic
 * but not frees.
 */
#include "bench/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace bench {
std::atomic<int64_t>& AllocationCount() {
  static std::atomic<int64_t> count{0};
  return count;
}
}  // namespace bench

void* operator new(std::size_t size) {
  bench::AllocationCount().fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would pass for exhausted memory here, so zero bytes become
  // one.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
