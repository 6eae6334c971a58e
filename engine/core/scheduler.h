// Timed and per-frame functions, keyed by (target node, name).
//
// Time is virtual: `update(dt)` moves the scheduler's clock on by dt seconds and
// fires every call that falls due inside that span in order of due time, so one
// long step gives the same calls as many short ones. Functions of a paused
// target (a node outside the running scene) do not run and their clocks stand
// still until the target resumes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

class Scheduler {
  public:
    using Callback = std::function<void(float)>;
    // `repeat` value of a function that runs until unscheduled.
    static constexpr unsigned kRepeatForever = ~0u;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Calls `fn` every `interval` seconds (0: every frame, receiving the frame's dt),
    // `repeat` extra times after the first, the first call `delay` seconds from now
    // (no delay: one interval from now). Timed calls receive the seconds since the
    // previous call. Scheduling an existing key again replaces its function, interval and
    // repeat count. `target` may be null for functions that belong to no node.
    void schedule(Node* target, const std::string& key, Callback fn, float interval,
                  unsigned repeat, float delay, bool paused);
    // Calls `fn` on every frame that runs, after every other function due in it, but a still
    // screen sleeps on rather than waking for it: for functions that only bring what is
    // shown in line with state changed by input or another timer, which come with a frame.
    // Scheduling an existing key this way (or the other way) replaces it.
    void scheduleRefresh(Node* target, const std::string& key, Callback fn, bool paused);
    // Calls `fn` once, `delay` seconds from now (0: on the next frame).
    void scheduleOnce(Node* target, const std::string& key, Callback fn, float delay, bool paused);
    void unschedule(const Node* target, const std::string& key);
    // Removes every function of the target.
    void unscheduleAllForTarget(const Node* target);
    // Removes every function of every target.
    void unscheduleAll();
    bool isScheduled(const Node* target, const std::string& key) const;

    // Pausing stops a target's clocks; resuming carries on where they stood.
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    // Advances the clock by dt seconds and fires what falls due.
    void update(float dt);
    // Seconds until the next timed call is due; 0 when a per-frame function is active;
    // negative when nothing active is scheduled. Refresh functions do not count.
    float secondsUntilNextTimer() const;
    // The scheduler's clock in seconds since it was made.
    double now() const { return now_; }
    // Number of active (not removed) functions, paused ones included.
    std::size_t size() const;

  private:
    struct Entry {
        Node* target = nullptr;
        std::string key;
        Callback fn;
        double interval = 0;  // seconds; 0 = every frame
        double nextDue = 0;   // clock time of the next timed call
        double lastFire = 0;  // clock time of the previous call (or of scheduling)
        double pausedAt = 0;
        unsigned remaining = kRepeatForever;  // calls left after the next one
        uint64_t order = 0;  // tie-break for equal due times: earlier scheduling first
        uint64_t epoch = 0;  // update during which a per-frame entry was added
        bool paused = false;
        bool dead = false;
        bool wakes = true;  // false for a refresh function
    };

    Entry* find(const Node* target, const std::string& key) const;
    void fire(Entry& entry, float dt);
    void kill(Entry& entry);
    Entry* nextDue(double limit) const;
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    // Live entries per target, so pause/resume/cleanup of nodes without functions cost a lookup.
    std::unordered_map<const Node*, unsigned> perTarget_;
    double now_ = 0;
    uint64_t nextOrder_ = 0;
    uint64_t epoch_ = 0;
    int updating_ = 0;
    bool needsCompact_ = false;
};

}  // namespace engine
