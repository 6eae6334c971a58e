// The wall clock and the local calendar. The game reads the time only through the
// director's Clock, so tests and scripted runs can set it.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <vector>

namespace engine {

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since 1970-01-01 00:00 UTC.
    virtual int64_t now() const = 0;
    // The local calendar date and time of an instant (seconds since the epoch).
    virtual std::tm localTime(int64_t t) const;
    // The instants that read as a local date and time, earliest first: one, two in the hour
    // repeated when summer time ends, none in the hour skipped when it starts.
    virtual std::vector<int64_t> instantsOf(std::tm local) const;
};

// The machine's clock.
class SystemClock : public Clock {
  public:
    int64_t now() const override;
};

// A clock that moves only when told to.
class ManualClock : public Clock {
  public:
    explicit ManualClock(int64_t start = 0) : now_(start) {}
    int64_t now() const override { return now_; }
    // Sets the time (seconds since the epoch).
    void set(int64_t t) { now_ = t; }
    // Moves the time on by `seconds` (may be negative).
    void advance(int64_t seconds) { now_ += seconds; }
    // Makes localTime use a fixed offset east of UTC in seconds instead of the machine's
    // time zone, so calendars in tests do not depend on where they run.
    void setUtcOffset(int64_t seconds) { utcOffset_ = seconds; }
    std::tm localTime(int64_t t) const override;
    std::vector<int64_t> instantsOf(std::tm local) const override;

  private:
    int64_t now_;
    std::optional<int64_t> utcOffset_;
};

}  // namespace engine
