// Analytics: counts named events and the session's start, pause, resume and end.
// Events are kept in memory and, when a file is given, appended to it one line
// each: "<epoch seconds> <kind> <detail>", for example "1388000000 event level_1_pass".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct AnalyticsEvent {
    int64_t time = 0;    // wall-clock seconds since the epoch
    std::string kind;    // "start", "event", "pause", "resume", "end"
    std::string detail;  // event name, or "<key> <channel>" for start; may be empty
    bool operator==(const AnalyticsEvent&) const = default;
};

class Analytics {
  public:
    using Observer = std::function<void(const AnalyticsEvent&)>;

    // Keeps events in memory only.
    Analytics() = default;
    // Also appends each event to `path` (the folder must exist).
    explicit Analytics(std::string path) : path_(std::move(path)) {}

    // Starts a session with the application key and channel (channel may be empty).
    void start(const std::string& appKey, const std::string& channel);
    // Counts one occurrence of a named event.
    void event(const std::string& name);
    void pause();
    void resume();
    void end();

    // Every event so far, oldest first.
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    const std::string& appKey() const { return appKey_; }
    bool isStarted() const { return started_; }
    const std::string& path() const { return path_; }
    // Called after each event is recorded (for tracing); null: none.
    void setObserver(Observer observer) { observer_ = std::move(observer); }
    // Where event times come from (seconds since the epoch); null: the system clock.
    void setTimeSource(std::function<int64_t()> now) { now_ = std::move(now); }

  private:
    void record(const std::string& kind, const std::string& detail);

    std::string path_;
    std::string appKey_;
    bool started_ = false;
    std::vector<AnalyticsEvent> events_;
    Observer observer_;
    std::function<int64_t()> now_;
};

}  // namespace engine
