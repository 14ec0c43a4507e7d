#pragma once
// Asks for the cache lines of an object before it is read. Loops over thousands of objects
// spread over the heap (the parts of a herd) wait on memory far more than they compute:
// fetching a few objects ahead lets those waits overlap.
#include <cstddef>

namespace engine {

template <typename T>
inline void PrefetchObject(const T* p) {
  if (!p) return;
  const char* bytes = reinterpret_cast<const char*>(p);
  constexpr size_t kLine = 64;
  constexpr size_t kLines = sizeof(T) / kLine + 1 < 4 ? sizeof(T) / kLine + 1 : 4;
  for (size_t i = 0; i < kLines; ++i) __builtin_prefetch(bytes + i * kLine);
}

}  // namespace engine
