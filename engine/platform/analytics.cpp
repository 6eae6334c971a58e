#include "engine/platform/analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "engine/platform/log.h"

namespace engine {
namespace {

// Keeps the file one line per event whatever a name contains.
std::string oneLine(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20) c = '_';
    }
    return out;
}

}  // namespace

void Analytics::start(const std::string& appKey, const std::string& channel) {
    appKey_ = appKey;
    started_ = true;
    record("start", channel.empty() ? appKey : appKey + " " + channel);
}

void Analytics::event(const std::string& name) { record("event", name); }
void Analytics::pause() { record("pause", {}); }
void Analytics::resume() { record("resume", {}); }

void Analytics::end() {
    record("end", {});
    started_ = false;
}

void Analytics::record(const std::string& kind, const std::string& detail) {
    AnalyticsEvent e{now_ ? now_() : static_cast<int64_t>(std::time(nullptr)), kind,
                     oneLine(detail)};
    if (!path_.empty()) {
        // Opened per event: a line is on its way to disk as soon as the event happens. Opened
        // without waiting, and only a regular file is written: a named pipe left in its place
        // would otherwise hold the game until something read it.
        int fd =
            ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
        struct stat info {};
        if (fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
            std::string line = std::to_string(e.time) + " " + e.kind;
            if (!e.detail.empty()) line += " " + e.detail;
            line += "\n";
            if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
                logAt(LogLevel::Warning, "analytics: cannot append to %s", path_.c_str());
        } else {
            logAt(LogLevel::Warning, "analytics: cannot append to %s%s", path_.c_str(),
                  fd >= 0 ? ": not a regular file" : "");
        }
        if (fd >= 0) ::close(fd);
    }
    events_.push_back(e);
    if (observer_) observer_(events_.back());
}

}  // namespace engine
