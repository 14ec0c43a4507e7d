#include "engine/ads/DelayedCalls.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DelayedCalls::Post(double now, double delay, std::function<void()> call) {
  if (!call) return;
  // A bad delay is no delay; the call still waits for the next Run.
  if (!std::isfinite(delay) || delay < 0) delay = 0;
  calls_.push_back({now + delay, posted_++, std::move(call)});
}

void DelayedCalls::Run(double now) {
  std::vector<Call> due;
  for (auto it = calls_.begin(); it != calls_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = calls_.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Call& c : due) c.call();
}

}  // namespace engine
