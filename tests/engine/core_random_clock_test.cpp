/*
 * Holds the engine's random source and clocks to known answers. Random48 runs side by side with
 * the C library's generator, whose state is shared by the whole process, so both must be seeded
 * alike and drawn from in the same order. The clocks are compared with fixed dates and with the
 * system's own calendar.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/director.h"
#include "engine/platform/clock.h"
#include "engine/platform/random.h"

using namespace engine;

namespace {

TEST(Random48Test, MatchesTheCLibraryForEverySeed) {
    // Includes a negative seed and one beyond 32 bits (only the low 32 bits count).
    const long seeds[] = {0, 1, 42, 20140101, -5, (1L << 33) + 7, 0x7fffffffL};
    for (long seed : seeds) {
        SCOPED_TRACE(seed);
        Random48 ours(seed);
        ::srand48(seed);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours.lrand48(), ::lrand48()) << "draw " << i;
        // Reseeding after 2000 draws must restart the sequence completely.
        ours.srand48(seed);
        ::srand48(seed);
        for (int i = 0; i < 200; ++i) {
            // The two kinds of draw advance one shared state, so taking them in turn also checks
            // that each moves it equally.
            ASSERT_EQ(ours.drand48(), ::drand48());
            ASSERT_EQ(ours.mrand48(), ::mrand48());
        }
    }
}

TEST(Random48Test, TheDirectorsSourceStartsFromSeedZero) {
    Director::resetInstance();
    ::srand48(0);
    EXPECT_EQ(Director::getInstance()->random().lrand48(), ::lrand48());
    Director::resetInstance();
}

TEST(ClockTest, ManualClockMovesOnlyWhenTold) {
    ManualClock clock(1388534400);  // 2014-01-01 00:00 UTC
    clock.setUtcOffset(8 * 3600);
    std::tm t = clock.localTime(clock.now());
    EXPECT_EQ(t.tm_year, 114);
    EXPECT_EQ(t.tm_mon, 0);
    EXPECT_EQ(t.tm_mday, 1);
    EXPECT_EQ(t.tm_hour, 8);
    clock.advance(16 * 3600);  // midnight local: the next day
    t = clock.localTime(clock.now());
    EXPECT_EQ(t.tm_mday, 2);
    EXPECT_EQ(t.tm_hour, 0);
    clock.set(0);
    EXPECT_EQ(clock.now(), 0);
}

TEST(ClockTest, SystemClockUsesTheMachinesCalendar) {
    SystemClock clock;
    int64_t now = clock.now();
    // The two clock readings happen at different moments, hence the tolerance.
    EXPECT_NEAR(static_cast<double>(now), static_cast<double>(std::time(nullptr)), 2.0);
    time_t value = static_cast<time_t>(now);
    std::tm expected{};
    localtime_r(&value, &expected);
    std::tm got = clock.localTime(now);
    EXPECT_EQ(got.tm_yday, expected.tm_yday);
    EXPECT_EQ(got.tm_hour, expected.tm_hour);
}

}  // namespace
