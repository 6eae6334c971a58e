#include "engine/platform/notification_center.h"

#include <algorithm>

namespace engine {

void NotificationCenter::addObserver(Ref* target, const std::string& name, Handler handler) {
    for (Observer& o : observers_) {
        if (!o.removed && o.target == target && o.name == name) {
            o.handler = std::move(handler);  // keeps its place in the calling order
            return;
        }
    }
    observers_.push_back(Observer{target, name, std::move(handler)});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (Observer& o : observers_) {
        if (!o.removed && o.target == target && o.name == name) o.removed = true;
    }
    compact();
}

int NotificationCenter::removeAllObservers(Ref* target) {
    int removed = 0;
    for (Observer& o : observers_) {
        if (!o.removed && o.target == target) {
            o.removed = true;
            ++removed;
        }
    }
    compact();
    return removed;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Walk by index over the observers present at the start: handlers may add or
    // remove observers (themselves included), which only flags entries while posting.
    ++postingDepth_;
    const std::size_t count = observers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (observers_[i].removed || observers_[i].name != name) continue;
        Handler handler = observers_[i].handler;  // the entry may be replaced by the call
        handler(object);
    }
    --postingDepth_;
    compact();
}

int NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<int>(std::count_if(
        observers_.begin(), observers_.end(),
        [&](const Observer& o) { return !o.removed && (name.empty() || o.name == name); }));
}

void NotificationCenter::compact() {
    if (postingDepth_ > 0) return;
    std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

}  // namespace engine
