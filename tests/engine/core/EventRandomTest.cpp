/*
 * Checks events whose handlers change the subscriptions during a raise, subscriptions that end
 * before or after their event, and the range ends and replay of the seeded random numbers.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Event.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

TEST(Event, HandlersMaySubscribeAndUnsubscribeWhileRaising) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared ahead because the first handler captures it by reference, before the second
    // subscription gives it its value.
    Event<>::Id second = 0;
    event.subscribe([&] {
        calls.push_back("first");
        event.unsubscribe(second);
        event.subscribe([&] { calls.push_back("added"); });
    });
    second = event.subscribe([&] { calls.push_back("second"); });
    event.raise();
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    calls.clear();
    event.raise();
    // This raise subscribes another "added" handler, which again has to wait, so the word appears
    // just once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, SubscriptionUnsubscribesWhenGoneEvenAfterTheEvent) {
    int n = 0;
    auto event = std::make_unique<Event<int>>();
    {
        Subscription s(*event, [&](int v) { n += v; });
        event->raise(2);
    }
    event->raise(5);
    EXPECT_EQ(n, 2);
    Subscription outlives(*event, [&](int) {});
    event.reset();
    outlives.reset();  // must not touch the destroyed event
}

TEST(Random, IntegerRangesExcludeTheTopAndRealRangesIncludeIt) {
    Random r(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(r.range(-20, 20));
    // From -20 to 19 there are 40 integers, and the fixed seed makes the draws repeatable.
    EXPECT_EQ(seen.size(), 40u);
    EXPECT_EQ(*seen.begin(), -20);
    EXPECT_EQ(*seen.rbegin(), 19);
    for (int i = 0; i < 2000; ++i) {
        const float f = r.range(0.3f, 0.6f);
        EXPECT_GE(f, 0.3f);
        EXPECT_LE(f, 0.6f);
    }
    // An empty range returns its start.
    EXPECT_EQ(r.range(5, 5), 5);
}

TEST(Random, TheSameSeedReplaysTheSameNumbers) {
    Random a(7), b(7);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
    // Takes a back to the beginning after 100 draws, to match the new c.
    a.reseed(7);
    Random c(7);
    EXPECT_EQ(a.range(0.0f, 1.0f), c.range(0.0f, 1.0f));
}

}  // namespace
}  // namespace engine
