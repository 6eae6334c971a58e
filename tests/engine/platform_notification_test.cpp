/*
 * Exercises the notification centre, which keeps handlers by target and name and calls those of a
 * posted name in the order they were added. Targets are made-up addresses that must never be
 * dereferenced. The later tests change the list from inside a handler, where removals take effect
 * at once and additions wait for the next post.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/platform/notification_center.h"

using engine::NotificationCenter;
using engine::Ref;

namespace {
// Stand-in targets: the centre only compares their addresses.
Ref* target(int n) { return reinterpret_cast<Ref*>(static_cast<uintptr_t>(0x1000 + n * 16)); }
}  // namespace

TEST(NotificationCenter, PostsToObserversOfTheNameInOrder) {
    NotificationCenter nc;
    std::vector<std::string> calls;
    Ref* payload = target(9);
    // Records a different text if the posted object does not arrive, so the comparison below
    // checks the payload as well as the order.
    nc.addObserver(target(1), "fg", [&](Ref* o) { calls.push_back(o == payload ? "1:obj" : "1"); });
    nc.addObserver(target(2), "fg", [&](Ref*) { calls.push_back("2"); });
    nc.addObserver(target(3), "other", [&](Ref*) { calls.push_back("3"); });
    nc.postNotification("fg", payload);
    EXPECT_EQ(calls, (std::vector<std::string>{"1:obj", "2"}));
}

TEST(NotificationCenter, RemovalByNameAndByTarget) {
    NotificationCenter nc;
    int a = 0, b = 0;
    nc.addObserver(target(1), "x", [&](Ref*) { ++a; });
    nc.addObserver(target(1), "y", [&](Ref*) { ++a; });
    nc.addObserver(target(2), "x", [&](Ref*) { ++b; });
    // Removes one pair of target and name only: the same target stays registered for y, and the
    // other target for x.
    nc.removeObserver(target(1), "x");
    nc.postNotification("x");
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    // Returns how many were removed, here 1, because the x entry of this target has already gone.
    EXPECT_EQ(nc.removeAllObservers(target(1)), 1);
    nc.postNotification("y");
    EXPECT_EQ(a, 0);
    EXPECT_EQ(nc.observerCount(), 1);
    nc.removeObserver(target(7), "x");  // unknown: nothing happens
    EXPECT_EQ(nc.observerCount("x"), 1);
}

TEST(NotificationCenter, AddingAgainReplacesTheHandler) {
    NotificationCenter nc;
    std::string last;
    nc.addObserver(target(1), "x", [&](Ref*) { last += "old"; });
    // Target and name together identify an entry, so this replaces the first handler; if both were
    // kept, last would be oldnew.
    nc.addObserver(target(1), "x", [&](Ref*) { last += "new"; });
    nc.postNotification("x");
    EXPECT_EQ(last, "new");
}

TEST(NotificationCenter, ObserversChangingTheListWhilePosting) {
    NotificationCenter nc;
    std::vector<int> calls;
    // 1 removes itself, 2 removes 3 (which then is not called), 2 adds 4 (called next time).
    nc.addObserver(target(1), "x", [&](Ref*) {
        calls.push_back(1);
        nc.removeObserver(target(1), "x");
    });
    nc.addObserver(target(2), "x", [&](Ref*) {
        calls.push_back(2);
        nc.removeAllObservers(target(3));
        nc.addObserver(target(4), "x", [&](Ref*) { calls.push_back(4); });
    });
    nc.addObserver(target(3), "x", [&](Ref*) { calls.push_back(3); });
    nc.postNotification("x");
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    calls.clear();
    // The second post shows the lasting result: 1 and 3 are gone, 2 remains, and 4 is called.
    // Handler 2 adds 4 again here, which only replaces it.
    nc.postNotification("x");
    EXPECT_EQ(calls, (std::vector<int>{2, 4}));
}

TEST(NotificationCenter, HandlerReplacingItselfWhilePostingIsSafe) {
    NotificationCenter nc;
    std::string big(200, 'z');  // captured so the handler owns heap memory
    int calls = 0;
    nc.addObserver(target(1), "x", [&, big](Ref*) {
        ++calls;
        // Replaces the handler that is running at this moment, so the centre has to keep the
        // running one alive until it returns.
        nc.addObserver(target(1), "x", [&, big](Ref*) { calls += 10; });
        EXPECT_EQ(big.size(), 200u);  // still valid after being replaced
    });
    nc.postNotification("x");
    nc.postNotification("x");
    // The first post adds 1 and the second runs the replacement, which adds 10. Had the
    // replacement also run during the first post, the sum would be 21.
    EXPECT_EQ(calls, 11);
}
