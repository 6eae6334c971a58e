// The stamina recovery countdown counted from the stored day stamp and time of day.
#include <gtest/gtest.h>

#include "StaminaClock.h"

namespace temko {
namespace {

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
        stamina::Countdown got = stamina::countdown(c.storedDay, c.storedTime, c.nowDay, c.nowTime);
        EXPECT_EQ(got.remaining, c.remaining) << c.what;
        EXPECT_EQ(got.restart, c.restart) << c.what;
    }
}

TEST(MapStaminaClock, DigitStaysOnTheSheet) {
    const int cases[][2] = {{-7, 0}, {-1, 0}, {0, 0}, {3, 3}, {5, 5}, {9, 9}, {10, 9}, {123456, 9}};
    for (auto [stamina, digit] : cases)
        EXPECT_EQ(stamina::drawableDigit(stamina), digit) << stamina;
}

}  // namespace
}  // namespace temko
