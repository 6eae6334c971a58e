// The stamina recovery clock, with no engine: how long until the next stamina unit,
// counted from the stored start of the interval (a day stamp year * 10000 + month * 100
// + day and a time of day in seconds, "RecoverSMDay" and "RecoverSMTime") to now.
//
// The day stamp and the time of day are counted together, so an interval that started
// before midnight goes on after it. A stored start that cannot be counted from (no day
// stamp, not a calendar date, a time of day outside the day, or later than now because
// the clock was set back) restarts the interval from now.
#pragma once

#include <optional>

namespace temko::stamina {

constexpr int kRecoverySeconds = 600;
constexpr int kSecondsPerDay = 24 * 3600;
// The stamina digit sheet has the glyphs 0-9.
constexpr int kLastDrawableDigit = 9;

// Days since 1970-01-01 of a day stamp; empty when the stamp is not a calendar date.
std::optional<long long> dayNumber(int dayStamp);

struct Countdown {
    int remaining = kRecoverySeconds;  // seconds until the next unit, 0 (due) .. 600
    bool restart = false;              // the stored start cannot be counted from: store now instead
};

Countdown countdown(int storedDay, int storedTime, int nowDay, int nowTime);

// The glyph the stamina digit shows: the nearest of 0-9.
int drawableDigit(int stamina);

}  // namespace temko::stamina
