// The game's multicast event.
#include "frame/event.h"

#include <gtest/gtest.h>

#include <string>

using namespace frame;

namespace {

TEST(EventTest, SubscribersPresentWhenARaiseStartsAreCalledInOrder) {
  Event<int> event;
  std::string log;
  Event<int>::Token second = 0;
  event.Subscribe([&](int v) {
    log += "a" + std::to_string(v);
    // Changes made inside a raise count from the next raise.
    event.Unsubscribe(second);
    event.Subscribe([&](int w) { log += "c" + std::to_string(w); });
  });
  second = event.Subscribe([&](int v) { log += "b" + std::to_string(v); });
  event.Raise(1);
  EXPECT_EQ(log, "a1b1");
  EXPECT_EQ(event.SubscriberCount(), 2u);
  log.clear();
  event.Raise(2);
  EXPECT_EQ(log, "a2c2");
}

TEST(EventTest, RaisingWithoutSubscribersDoesNothing) {
  Event<> event;
  event.Raise();
  const auto token = event.Subscribe({});
  event.Raise();  // an empty callback is skipped
  event.Unsubscribe(token);
  event.Unsubscribe(token);  // twice is harmless
  EXPECT_EQ(event.SubscriberCount(), 0u);
}

}  // namespace
