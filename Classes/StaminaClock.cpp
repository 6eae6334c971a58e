#include "StaminaClock.h"

#include <algorithm>

namespace temko::stamina {

std::optional<long long> dayNumber(int dayStamp) {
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
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

Countdown countdown(int storedDay, int storedTime, int nowDay, int nowTime) {
    const std::optional<long long> from = dayNumber(storedDay);
    const std::optional<long long> to = dayNumber(nowDay);
    if (!from || !to || storedTime < 0 || storedTime >= kSecondsPerDay)
        return {kRecoverySeconds, true};
    const long long elapsed = (*to - *from) * kSecondsPerDay + nowTime - storedTime;
    if (elapsed < 0) return {kRecoverySeconds, true};
    if (elapsed >= kRecoverySeconds) return {0, false};
    return {kRecoverySeconds - static_cast<int>(elapsed), false};
}

int drawableDigit(int stamina) { return std::clamp(stamina, 0, kLastDrawableDigit); }

}  // namespace temko::stamina
