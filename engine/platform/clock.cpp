/*
 * Converts between instants and local calendar fields, either through the C library's time zone
 * or, for a manual clock with an offset set, by shifting and reading the result as UTC. Until an
 * offset is set, `ManualClock` uses the base class for both directions.
 */
#include "engine/platform/clock.h"

namespace engine {

std::tm Clock::localTime(int64_t t) const {
    std::tm out{};
    time_t value = static_cast<time_t>(t);
    localtime_r(&value, &out);
    return out;
}

std::vector<int64_t> Clock::instantsOf(std::tm local) const {
    std::vector<int64_t> found;
    for (int summer : {1, 0}) {  // summer time is the earlier reading of a repeated hour
        // `mktime` rewrites its argument, so each pass starts from a fresh copy. If clocks go back
        // from 02:00 to 01:00, 01:30 yields two instants an hour apart.
        std::tm guess = local;
        guess.tm_isdst = summer;
        const time_t t = mktime(&guess);
        if (t == static_cast<time_t>(-1)) continue;
        // mktime moves a time that does not exist in that season; keep only exact readings.
        const std::tm back = localTime(t);
        if (back.tm_year != local.tm_year || back.tm_mon != local.tm_mon ||
            back.tm_mday != local.tm_mday || back.tm_hour != local.tm_hour ||
            back.tm_min != local.tm_min || back.tm_sec != local.tm_sec)
            continue;
        if (found.empty() || found.back() != t) found.push_back(static_cast<int64_t>(t));
    }
    return found;
}

int64_t SystemClock::now() const { return static_cast<int64_t>(std::time(nullptr)); }

std::tm ManualClock::localTime(int64_t t) const {
    if (!utcOffset_) return Clock::localTime(t);
    std::tm out{};
    time_t value = static_cast<time_t>(t + *utcOffset_);
    gmtime_r(&value, &out);
    return out;
}

std::vector<int64_t> ManualClock::instantsOf(std::tm local) const {
    if (!utcOffset_) return Clock::instantsOf(local);
    // A fixed offset skips and repeats no hour, so there is exactly one answer: with offset 3600,
    // 01:00 on 1 January 1970 gives 3600 - 3600 = 0.
    return {static_cast<int64_t>(timegm(&local)) - *utcOffset_};
}

}  // namespace engine
