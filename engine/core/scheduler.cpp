#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/node.h"

namespace engine {
namespace {

// Due times within this many seconds of the step's end count as due, so float steps that sum
// to a timer's interval fire it however the time was cut up.
constexpr double kDueSlack = 1e-7;

}  // namespace

Scheduler::~Scheduler() { unscheduleAll(); }

Scheduler::Entry* Scheduler::find(const Node* target, const std::string& key) const {
    if (!perTarget_.count(target)) return nullptr;
    for (const auto& e : entries_) {
        if (!e->dead && e->target == target && e->key == key) return e.get();
    }
    return nullptr;
}

void Scheduler::schedule(Node* target, const std::string& key, Callback fn, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!fn) return;
    double every = std::max(0.f, interval);
    double wait = std::max(0.f, delay);
    if (Entry* e = find(target, key)) {
        e->fn = std::move(fn);
        e->interval = every;
        e->remaining = repeat;
        e->wakes = true;
        if (every > 0) e->nextDue = e->lastFire + every;
        return;
    }
    auto e = std::make_unique<Entry>();
    e->target = target;
    e->key = key;
    e->fn = std::move(fn);
    e->interval = every;
    e->lastFire = now_;
    e->nextDue = now_ + (wait > 0 ? wait : every);
    e->remaining = repeat;
    e->order = nextOrder_++;
    e->epoch = updating_ ? epoch_ : 0;
    e->paused = paused;
    e->pausedAt = now_;
    ++perTarget_[target];
    entries_.push_back(std::move(e));
}

void Scheduler::scheduleRefresh(Node* target, const std::string& key, Callback fn, bool paused) {
    if (!fn) return;
    schedule(target, key, std::move(fn), 0.f, kRepeatForever, 0.f, paused);
    if (Entry* e = find(target, key)) e->wakes = false;
}

void Scheduler::scheduleOnce(Node* target, const std::string& key, Callback fn, float delay,
                             bool paused) {
    // A one-shot is a timer with no repeats; with no delay it runs on the next frame.
    schedule(target, key, std::move(fn), delay > 0 ? delay : 0.f, 0, 0.f, paused);
}

void Scheduler::kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    auto it = perTarget_.find(e.target);
    if (it != perTarget_.end() && --it->second == 0) perTarget_.erase(it);
    needsCompact_ = true;
    // The function may be running right now; it is destroyed at compaction.
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    if (Entry* e = find(target, key)) kill(*e);
    if (!updating_) compact();
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    if (!perTarget_.count(target)) return;
    for (auto& e : entries_) {
        if (e->target == target) kill(*e);
    }
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& e : entries_) kill(*e);
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return find(target, key) != nullptr;
}

void Scheduler::pauseTarget(const Node* target) {
    if (!perTarget_.count(target)) return;
    for (auto& e : entries_) {
        if (e->target == target && !e->dead && !e->paused) {
            e->paused = true;
            e->pausedAt = now_;
        }
    }
}

void Scheduler::resumeTarget(const Node* target) {
    if (!perTarget_.count(target)) return;
    for (auto& e : entries_) {
        if (e->target == target && !e->dead && e->paused) {
            // The clock stood still for this entry while it was paused.
            double stood = now_ - e->pausedAt;
            e->nextDue += stood;
            e->lastFire += stood;
            e->paused = false;
        }
    }
}

bool Scheduler::isTargetPaused(const Node* target) const {
    if (!perTarget_.count(target)) return false;
    for (const auto& e : entries_) {
        if (e->target == target && !e->dead) return e->paused;
    }
    return false;
}

void Scheduler::fire(Entry& e, float dt) {
    // Keep the node alive while its function runs, even if the function removes it.
    Node* target = e.target;
    if (target) target->retain();
    if (e.remaining == 0) {
        kill(e);
    } else if (e.remaining != kRepeatForever) {
        --e.remaining;
    }
    e.fn(dt);
    if (target) target->release();
}

Scheduler::Entry* Scheduler::nextDue(double limit) const {
    Entry* best = nullptr;
    for (const auto& e : entries_) {
        if (e->dead || e->paused || e->interval <= 0 || e->nextDue > limit) continue;
        if (!best || e->nextDue < best->nextDue ||
            (e->nextDue == best->nextDue && e->order < best->order)) {
            best = e.get();
        }
    }
    return best;
}

void Scheduler::update(float dt) {
    double step = std::max(0.f, dt);
    double end = now_ + step;
    ++epoch_;
    ++updating_;
    // Per-frame functions first, each once, with the frame's time. Entries added during
    // this pass wait for the next frame.
    const std::size_t count = entries_.size();
    auto runPerFrame = [&](bool refresh) {
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = *entries_[i];
            if (e.dead || e.paused || e.interval > 0 || e.epoch == epoch_) continue;
            if (e.wakes == refresh) continue;
            if (e.nextDue > end + kDueSlack) continue;  // still in its initial delay
            e.lastFire = end;
            fire(e, static_cast<float>(step));
        }
    };
    runPerFrame(false);
    // Timed functions in order of due time; a function scheduled by another during this
    // step fires in it too if it falls due before the step ends.
    while (Entry* e = nextDue(end + kDueSlack)) {
        now_ = std::max(now_, e->nextDue);
        float since = static_cast<float>(e->nextDue - e->lastFire);
        e->lastFire = e->nextDue;
        e->nextDue += e->interval;
        fire(*e, since);
    }
    now_ = end;
    // Refresh functions last, so they see what everything else changed in this step.
    runPerFrame(true);
    --updating_;
    if (!updating_) compact();
}

float Scheduler::secondsUntilNextTimer() const {
    double best = -1;
    for (const auto& e : entries_) {
        if (e->dead || e->paused || !e->wakes) continue;
        double wait = e->interval > 0 ? std::max(0.0, e->nextDue - now_) : 0.0;
        if (best < 0 || wait < best) best = wait;
    }
    return static_cast<float>(best);
}

std::size_t Scheduler::size() const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += e->dead ? 0 : 1;
    return n;
}

void Scheduler::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    // Moving the dead entries out first: destroying a function can release objects whose
    // destructors unschedule (and so touch entries_) again.
    std::vector<std::unique_ptr<Entry>> dead;
    auto keep = std::stable_partition(entries_.begin(), entries_.end(),
                                      [](const auto& e) { return !e->dead; });
    std::move(keep, entries_.end(), std::back_inserter(dead));
    entries_.erase(keep, entries_.end());
    ++updating_;
    dead.clear();
    --updating_;
    if (needsCompact_ && !updating_) compact();
}

}  // namespace engine
