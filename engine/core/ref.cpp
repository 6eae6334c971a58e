#include "engine/core/ref.h"

#include <algorithm>
#include <atomic>

#include "engine/core/director.h"
#include "engine/platform/log.h"

namespace engine {

namespace {
// Textures may be made on a loader thread, so the count is atomic.
std::atomic<std::size_t> liveRefs{0};
}  // namespace

Ref::Ref() { liveRefs.fetch_add(1, std::memory_order_relaxed); }

Ref::~Ref() { liveRefs.fetch_sub(1, std::memory_order_relaxed); }

std::size_t Ref::liveCount() { return liveRefs.load(std::memory_order_relaxed); }

void Ref::releaseLast() {
    if (refs_ == 0) {
        // A double release is a bug in the caller; deleting again would corrupt the heap.
        logAt(LogLevel::Error, "engine/core/ref: release of an object with no reference left");
        return;
    }
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    ReleasePool::current().add(this);
    return this;
}

void ReleasePool::drain() {
    // Swap first: releasing may destroy objects whose destructors autorelease others.
    std::vector<Ref*> batch;
    batch.swap(objects_);
    for (Ref* object : batch) object->release();
    if (objects_.empty()) objects_.swap(batch), objects_.clear();  // keep the capacity
}

bool ReleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

ReleasePool& ReleasePool::current() { return Director::getInstance()->releasePool(); }

}  // namespace engine
