#pragma once
// Asks for the cache lines of an object before it is read. Loops over thousands of objects
// spread over the heap (the parts of a herd) wait on memory far more than they compute:
// fetching a few objects ahead lets those waits overlap.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <typename T>
inline void PrefetchObject(const T* p) {
  if (!p) return;
  const char* bytes = reinterpret_cast<const char*>(p);
  constexpr size_t kLine = 64;
  constexpr size_t kLines = sizeof(T) / kLine + 1 < 4 ? sizeof(T) / kLine + 1 : 4;
  for (size_t i = 0; i < kLines; ++i) __builtin_prefetch(bytes + i * kLine);
}

// Visits `items` in order, each fetched well ahead and what it points to (`fetchInner`) a little
// less far, so the waits for a list of scattered objects overlap instead of following one
// another. The size is read again at each item, in case a visit adds or removes some.
template <typename T, typename FetchInner, typename Visit>
void VisitFetchingAhead(const std::vector<T*>& items, FetchInner fetchInner, Visit visit) {
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < std::min(items.size(), 2 * kAhead); ++i) PrefetchObject(items[i]);
  for (size_t i = 0; i < std::min(items.size(), kAhead); ++i) fetchInner(*items[i]);
  for (size_t i = 0; i < items.size(); ++i) {
    if (i + 2 * kAhead < items.size()) PrefetchObject(items[i + 2 * kAhead]);
    if (i + kAhead < items.size()) fetchInner(*items[i + kAhead]);
    visit(items[i]);
  }
}

}  // namespace engine
