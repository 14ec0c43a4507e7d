// An event calls the listeners it had when it was fired; listeners that add or remove
// listeners change the next firing only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

using namespace engine;

namespace {

TEST(Event, ListenersAddedDuringAFiringWaitForTheNext) {
  Event event;
  std::vector<std::string> calls;
  event.AddListener([&] {
    calls.push_back("first");
    // Enough to make the list grow while it is being walked.
    for (int i = 0; i < 64; ++i) event.AddListener([&] { calls.push_back("added"); });
  });
  event.AddListener([&] { calls.push_back("second"); });
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(event.listenerCount(), 66u);
}

TEST(Event, ClearingDuringAFiringFinishesItWithListenersStillAlive) {
  Event event;
  std::vector<std::string> calls;
  const std::string name = "a string the listener owns";
  event.AddListener([&] {
    calls.push_back("clears");
    event.RemoveAllListeners();
  });
  event.AddListener([&, name] { calls.push_back(name); });
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"clears", name}));
  EXPECT_EQ(event.listenerCount(), 0u);
  calls.clear();
  event.Invoke();
  EXPECT_TRUE(calls.empty());
}

TEST(Event, AFiringInsideAFiring) {
  Event event;
  int depth = 0;
  int calls = 0;
  event.AddListener([&] {
    ++calls;
    if (depth++ < 3) event.Invoke();
  });
  event.Invoke();
  EXPECT_EQ(calls, 4);
}

}  // namespace
