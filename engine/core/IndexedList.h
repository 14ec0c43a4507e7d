#pragma once
// A list of pointers whose items keep their own place in it (`indexOf(item)` is that member,
// -1 while not listed): adding and removing cost no search, for things that come and go by the
// hundred as animals enter and leave the view. Removing moves the last item into the gap, so
// the list keeps the order of adding only until something leaves.
#include <vector>

namespace engine {

template <typename T, typename IndexOf>
bool AddIndexed(std::vector<T*>& list, T* item, IndexOf indexOf) {
  if (indexOf(item) >= 0) return false;
  indexOf(item) = static_cast<int>(list.size());
  list.push_back(item);
  return true;
}

template <typename T, typename IndexOf>
bool RemoveIndexed(std::vector<T*>& list, T* item, IndexOf indexOf) {
  const int i = indexOf(item);
  if (i < 0 || i >= static_cast<int>(list.size()) || list[static_cast<size_t>(i)] != item) return false;
  T* last = list.back();
  list[static_cast<size_t>(i)] = last;
  indexOf(last) = i;
  list.pop_back();
  indexOf(item) = -1;
  return true;
}

}  // namespace engine
