#pragma once
// A list of callbacks wired by scene data; firing the event calls them in order.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Event {
 public:
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  void Invoke() const {
    // A listener may add others; those wait for the next firing.
    const size_t n = listeners_.size();
    for (size_t i = 0; i < n; ++i) listeners_[i]();
  }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
