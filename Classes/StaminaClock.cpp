/*
 * Does the date and interval arithmetic of stamina recovery on plain numbers, without reading a
 * clock. localStart uses dayNumber to reject impossible dates before it fills a calendar time.
 * countdown then works on instants the caller has made from such a time.
 */
#include "StaminaClock.h"

#include <algorithm>

namespace temko::stamina {

std::optional<long long> dayNumber(int dayStamp) {
    // The stamp is split by decimal places: 20240229 gives 2024, 2 and 29, accepted because 2024
    // is a leap year.
    const int year = dayStamp / 10000;
    const int month = dayStamp / 100 % 100;
    const int day = dayStamp % 100;
    if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1) return std::nullopt;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) return std::nullopt;
    // Days from the civil date (proleptic Gregorian), counting years from March.
    const long long y = month <= 2 ? year - 1 : year;
    const long long era = y / 400;
    const long long yearOfEra = y - era * 400;
    // Counting from March puts the leap day last: 1 March is day 0 and 29 February is 337 + 28 =
    // 365.
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // The offset makes 1970-01-01 day 0: 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

std::optional<std::tm> localStart(int storedDay, int storedTime) {
    if (!dayNumber(storedDay) || storedTime < 0 || storedTime >= kSecondsPerDay)
        return std::nullopt;
    std::tm local{};
    local.tm_year = storedDay / 10000 - 1900;
    local.tm_mon = storedDay / 100 % 100 - 1;
    local.tm_mday = storedDay % 100;
    local.tm_hour = storedTime / 3600;
    local.tm_min = storedTime / 60 % 60;
    local.tm_sec = storedTime % 60;
    // A negative value leaves it to mktime to work out whether summer time applies.
    local.tm_isdst = -1;
    return local;
}

Countdown countdown(const std::vector<int64_t>& start, int64_t now) {
    std::optional<int64_t> from;
    for (int64_t t : start) {
        // The last match wins, so `start` must be in ascending order for this to be the latest.
        if (t <= now) from = t;
    }
    if (!from) return {kRecoverySeconds, true};
    const int64_t elapsed = now - *from;
    // Long absences end here, before the narrowing to int; 250 s elapsed leaves 350.
    if (elapsed >= kRecoverySeconds) return {0, false};
    return {kRecoverySeconds - static_cast<int>(elapsed), false};
}

int drawableDigit(int stamina) { return std::clamp(stamina, 0, kLastDrawableDigit); }

}  // namespace temko::stamina
