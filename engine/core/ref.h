// Intrusive, single-threaded reference counting and the per-frame release pool.
//
// Ownership rules: an object is born with one reference. `autorelease()` hands
// that reference to the release pool, which drops it when the director drains
// the pool at the end of the frame; whoever wants to keep the object retains it
// (adding a node to a parent retains it). `create` functions return autoreleased
// objects or null after a log line.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refs_; }
    // Drops one reference; the object deletes itself when none is left.
    void release() {
        if (refs_ > 1) {
            --refs_;
            return;
        }
        releaseLast();
    }
    // Hands the caller's reference to the current release pool; returns this.
    Ref* autorelease();
    unsigned referenceCount() const { return refs_; }
    // Objects made and not yet deleted, of every kind (for leak checks).
    static std::size_t liveCount();

  protected:
    Ref();
    virtual ~Ref();

  private:
    void releaseLast();

    unsigned refs_ = 1;
};

// Objects whose release is deferred until the end of the frame.
class ReleasePool {
  public:
    ReleasePool() = default;
    ReleasePool(const ReleasePool&) = delete;
    ReleasePool& operator=(const ReleasePool&) = delete;
    ~ReleasePool() { drain(); }

    void add(Ref* object) { objects_.push_back(object); }
    // Releases every pooled object once; objects pooled while draining wait for the next drain.
    void drain();
    std::size_t size() const { return objects_.size(); }
    bool contains(const Ref* object) const;

    // The pool `autorelease` uses: the director's.
    static ReleasePool& current();

  private:
    std::vector<Ref*> objects_;
};

// Holds one reference for its lifetime. `adopt` takes over a reference the caller already owns.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    static RefPtr adopt(T* p) {
        RefPtr r;
        r.p_ = p;
        return r;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

  private:
    T* p_ = nullptr;
};

namespace detail {
// The end of the create pattern: a fresh object whose init succeeded goes to the release pool;
// one whose init failed is freed by dropping the only reference it was born with.
template <class T>
T* keepIfInitialised(T* object, bool initialised) {
    if (!initialised) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}
}  // namespace detail

// The create pattern: new T, init(args...), autorelease; null if init fails.
template <class T, class... Args>
T* createObject(Args&&... args) {
    T* object = new T();
    return detail::keepIfInitialised(object, object->init(std::forward<Args>(args)...));
}

// The same with a named init member: createObject<Sprite>(&Sprite::initWithTexture, t, rect).
// An overloaded init is picked by naming its parameter types after T.
template <class T, class... Params, class... Args>
T* createObject(bool (T::*init)(Params...), Args&&... args) {
    T* object = new T();
    return detail::keepIfInitialised(object, (object->*init)(std::forward<Args>(args)...));
}

}  // namespace engine
