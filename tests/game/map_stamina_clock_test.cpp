// The stamina recovery countdown counted from the stored day stamp and time of day.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "StaminaClock.h"
#include "engine/platform/clock.h"

namespace temko {
namespace {

// A stored start as the instants that read as it on a clock whose local time is UTC.
std::vector<int64_t> utcInstants(int day, int time) {
    if (!stamina::localStart(day, time)) return {};
    return {*stamina::dayNumber(day) * stamina::kSecondsPerDay + time};
}

TEST(MapStaminaClock, DayNumbersOfCalendarDates) {
    EXPECT_EQ(stamina::dayNumber(19700101), 0);
    EXPECT_EQ(stamina::dayNumber(19700102), 1);
    EXPECT_EQ(*stamina::dayNumber(20131226) - *stamina::dayNumber(20131225), 1);
    EXPECT_EQ(*stamina::dayNumber(20140101) - *stamina::dayNumber(20131231), 1);
    EXPECT_EQ(*stamina::dayNumber(20240301) - *stamina::dayNumber(20240228), 2) << "leap year";
    EXPECT_EQ(*stamina::dayNumber(21000301) - *stamina::dayNumber(21000228), 1) << "no leap";
    EXPECT_EQ(*stamina::dayNumber(20000301) - *stamina::dayNumber(20000228), 2) << "leap 2000";
    for (int notADate : {0, 5, 20131232, 20131300, 20130229, 20130015, -20131225, 19691231}) {
        EXPECT_FALSE(stamina::dayNumber(notADate).has_value()) << notADate;
    }
}

TEST(MapStaminaClock, CountdownAcrossTheDayMidnightAndClockChanges) {
    struct Case {
        const char* what;
        int storedDay, storedTime, nowDay, nowTime;
        int remaining;
        bool restart;
    };
    const Case cases[] = {
        {"just started", 20131225, 3600, 20131225, 3600, 600, false},
        {"one second in", 20131225, 3600, 20131225, 3601, 599, false},
        {"one second left", 20131225, 3600, 20131225, 4199, 1, false},
        {"due at 600 s", 20131225, 3600, 20131225, 4200, 0, false},
        {"long overdue", 20131225, 3600, 20131225, 80000, 0, false},
        {"started before midnight, 100 s after", 20131225, 86300, 20131226, 100, 400, false},
        {"started before midnight, due after", 20131225, 86300, 20131226, 500, 0, false},
        {"a new year", 20131231, 86399, 20140101, 0, 599, false},
        {"a month away", 20131125, 100, 20131225, 50, 0, false},
        {"clock set back within the day", 20131225, 5000, 20131225, 4000, 600, true},
        {"clock set back a day", 20131226, 100, 20131225, 86000, 600, true},
        {"no stored day", 0, 0, 20131225, 4000, 600, true},
        {"stored day not a date", 20131345, 100, 20131225, 4000, 600, true},
        {"stored time outside the day", 20131225, 90000, 20131226, 4000, 600, true},
        {"negative stored time", 20131225, -5, 20131225, 4000, 600, true},
    };
    for (const Case& c : cases) {
        stamina::Countdown got = stamina::countdown(utcInstants(c.storedDay, c.storedTime),
                                                    utcInstants(c.nowDay, c.nowTime).front());
        EXPECT_EQ(got.remaining, c.remaining) << c.what;
        EXPECT_EQ(got.restart, c.restart) << c.what;
    }
}

// The interval is 600 real seconds across a change of the local time. Begun at 01:55 on the
// night summer time starts (02:00 becomes 03:00), 6 minutes later the clock reads 03:01 and 4
// minutes are left, not a unit at once. The night it ends, 01:00-02:00 comes twice: a start
// stored in that hour counts from its latest reading not after now, so neither reading gives
// a unit an hour early or an hour late.
TEST(MapStaminaClock, TheIntervalIsTenRealMinutesAcrossSummerTime) {
    const char* before = getenv("TZ");
    const std::string saved = before ? before : "";
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);  // a rule, so no zone files are needed
    tzset();
    engine::ManualClock clock;
    struct Case {
        const char* what;
        int day, time;  // the stored start
        int reading;    // which of its instants the start really was
        int64_t after;  // seconds from then to now
        int remaining;
    };
    const Case cases[] = {
        {"summer time starts", 20240310, 1 * 3600 + 55 * 60, 0, 360, 240},
        {"summer time ends, first 01:55", 20241103, 1 * 3600 + 55 * 60, 0, 360, 240},
        {"summer time ends, second 01:10", 20241103, 1 * 3600 + 10 * 60, 1, 300, 300},
        {"summer time ends, first 01:10", 20241103, 1 * 3600 + 10 * 60, 0, 300, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<std::tm> local = stamina::localStart(c.day, c.time);
        ASSERT_TRUE(local);
        const std::vector<int64_t> start = clock.instantsOf(*local);
        ASSERT_GT(start.size(), static_cast<std::size_t>(c.reading));
        const int64_t now = start[static_cast<std::size_t>(c.reading)] + c.after;
        const stamina::Countdown left = stamina::countdown(start, now);
        EXPECT_EQ(left.remaining, c.remaining);
        EXPECT_FALSE(left.restart);
    }
    EXPECT_EQ(clock.instantsOf(*stamina::localStart(20241103, 5400)).size(), 2u);
    EXPECT_TRUE(clock.instantsOf(*stamina::localStart(20240310, 2 * 3600 + 30 * 60)).empty())
        << "02:30 never comes that night";
    if (before) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST(MapStaminaClock, DigitStaysOnTheSheet) {
    const int cases[][2] = {{-7, 0}, {-1, 0}, {0, 0}, {3, 3}, {5, 5}, {9, 9}, {10, 9}, {123456, 9}};
    for (auto [stamina, digit] : cases)
        EXPECT_EQ(stamina::drawableDigit(stamina), digit) << stamina;
}

}  // namespace
}  // namespace temko
