/*
 * Checks that analytics calls are recorded as events in memory and, when a path is given, also
 * appended to that file as one line of time, kind and detail. The first test replaces the clock
 * and listens through an observer, then compares the whole file; the second runs without a file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/analytics.h"

using engine::Analytics;
using engine::AnalyticsEvent;

TEST(Analytics, AppendsOneLinePerEventToItsFile) {
    // Has to be a writable array, since mkstemp puts the chosen name in place of the X's.
    char pattern[] = "/tmp/candy-analytics-XXXXXX";
    int fd = ::mkstemp(pattern);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // A line already in the file shows that opening appends and does not truncate.
    std::ofstream(pattern) << "1 event from_an_earlier_run\n";
    {
        // Lives in an inner block, so the object is destroyed before the file is read back.
        Analytics analytics(pattern);
        analytics.setTimeSource([] { return int64_t{1388000000}; });
        std::vector<std::string> traced;
        analytics.setObserver([&](const AnalyticsEvent& e) { traced.push_back(e.kind); });
        analytics.start("0123456789abcdef01234567", "");
        analytics.event("level_3_pass");
        // A raw line break would split the record in two; the file must show bad_name.
        analytics.event("bad\nname");
        analytics.pause();
        analytics.resume();
        analytics.end();
        EXPECT_EQ(traced,
                  (std::vector<std::string>{"start", "event", "event", "pause", "resume", "end"}));
        EXPECT_EQ(analytics.events()[1], (AnalyticsEvent{1388000000, "event", "level_3_pass"}));
    }
    std::ifstream in(pattern);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "1 event from_an_earlier_run\n"
              "1388000000 start 0123456789abcdef01234567\n"
              "1388000000 event level_3_pass\n"
              "1388000000 event bad_name\n"
              "1388000000 pause\n"
              "1388000000 resume\n"
              "1388000000 end\n");
    std::remove(pattern);
}

TEST(Analytics, MemoryOnlyKeepsEventsAndKey) {
    Analytics analytics;
    EXPECT_FALSE(analytics.isStarted());
    analytics.start("key", "store");
    EXPECT_TRUE(analytics.isStarted());
    EXPECT_EQ(analytics.appKey(), "key");
    // The two start arguments are joined by a space into one detail.
    EXPECT_EQ(analytics.events().at(0).detail, "key store");
    analytics.end();
    EXPECT_FALSE(analytics.isStarted());
}
