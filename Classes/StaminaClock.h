// The stamina recovery clock, with no engine: how long until the next stamina unit,
// counted from the stored start of the interval (a day stamp year * 10000 + month * 100
// + day and a time of day in seconds, "RecoverSMDay" and "RecoverSMTime") to now.
//
// The stored start is a local date and time; the caller turns it into an instant on its
// clock, so the interval is 600 real seconds also across a change of the local time
// (daylight saving), and goes on after midnight. A stored start that cannot be counted
// from (no day stamp, not a calendar date, a time of day outside the day, or later than
// now because the clock was set back) restarts the interval from now.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <vector>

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

// The local date and time of a stored start; empty when it is not one.
std::optional<std::tm> localStart(int storedDay, int storedTime);
// The countdown to `now` from the stored start, given as the instants that read as it (see
// engine::Clock::instantsOf): the latest not after now. A start stored in the hour that summer
// time's end repeats is thus never taken an hour early; one stored in its first pass and
// looked at after its second counts from the second (the stamps cannot tell them apart), so
// that unit comes up to an hour late, never twice. None: the interval restarts.
Countdown countdown(const std::vector<int64_t>& start, int64_t now);

// The glyph the stamina digit shows: the nearest of 0-9.
int drawableDigit(int stamina);

}  // namespace temko::stamina
