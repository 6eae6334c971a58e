#include "engine/platform/clock.h"

namespace engine {

std::tm Clock::localTime(int64_t t) const {
    std::tm out{};
    time_t value = static_cast<time_t>(t);
    localtime_r(&value, &out);
    return out;
}

int64_t SystemClock::now() const { return static_cast<int64_t>(std::time(nullptr)); }

std::tm ManualClock::localTime(int64_t t) const {
    if (!utcOffset_) return Clock::localTime(t);
    std::tm out{};
    time_t value = static_cast<time_t>(t + *utcOffset_);
    gmtime_r(&value, &out);
    return out;
}

}  // namespace engine
