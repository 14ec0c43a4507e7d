#pragma once
// A list of callbacks wired by scene data; firing the event calls them in order.
//
// A firing calls the listeners the event had when it began: listeners added or removed by a
// listener (or by a firing inside a firing) take effect from the next firing, and a listener
// removed meanwhile stays alive until the firing that is calling it has ended.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Event {
 public:
  void AddListener(std::function<void()> listener) {
    auto next = std::make_shared<List>(*listeners_);
    next->push_back(std::move(listener));
    listeners_ = std::move(next);
  }
  void RemoveAllListeners() { listeners_ = std::make_shared<List>(); }
  size_t listenerCount() const { return listeners_->size(); }
  void Invoke() const {
    // Changes replace the list rather than edit it, so this one stays as it was.
    const std::shared_ptr<const List> firing = listeners_;
    for (const auto& listener : *firing) listener();
  }

 private:
  using List = std::vector<std::function<void()>>;
  std::shared_ptr<const List> listeners_ = std::make_shared<List>();
};

}  // namespace engine
