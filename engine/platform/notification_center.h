// The notification centre: observers register a function under a name and a
// target; posting a name calls every function registered under it, in the order
// they were added. Targets remove their observers before they go away.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
  public:
    using Handler = std::function<void(Ref* object)>;

    // Registers `handler` for `name` on behalf of `target`. A target registers at most
    // once per name; registering again replaces the earlier handler in place.
    void addObserver(Ref* target, const std::string& name, Handler handler);
    // Removes `target`'s observer of `name`; nothing happens when there is none.
    void removeObserver(Ref* target, const std::string& name);
    // Removes every observer of `target`; returns how many were removed.
    int removeAllObservers(Ref* target);
    // Calls every observer of `name` with `object`. Observers removed while posting are
    // not called; observers added while posting are called from the next post on.
    void postNotification(const std::string& name, Ref* object = nullptr);
    // Number of live observers of `name` (all names when empty).
    int observerCount(const std::string& name = {}) const;

  private:
    struct Observer {
        Ref* target;
        std::string name;
        Handler handler;
        bool removed = false;
    };
    void compact();

    std::vector<Observer> observers_;
    int postingDepth_ = 0;
};

}  // namespace engine
