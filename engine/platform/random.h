// The game's one random source: the C library's 48-bit linear congruential
// generator, reproduced bit for bit, so a seed gives the same draws on every machine
// and the same as the C library's srand48/lrand48/drand48.
#pragma once

#include <cstdint>

namespace engine {

class Random48 {
  public:
    explicit Random48(long seed = 0) { srand48(seed); }

    // Restarts the sequence; like the C library, only the low 32 bits of the seed count.
    void srand48(long seed);
    // Seeds for a reproducible run: later `seedFromTime` calls keep this sequence.
    void pin(long seed) {
        srand48(seed);
        pinned_ = true;
    }
    // The game's "seed with the current time"; skipped while a host has pinned a seed.
    void seedFromTime(int64_t now) {
        if (!pinned_) srand48(static_cast<long>(now));
    }
    // Next value in [0, 2^31).
    long lrand48();
    // Next value in [0, 1).
    double drand48();
    // Next value in [-2^31, 2^31).
    long mrand48();
    // The raw 48-bit state (to check how far a run has drawn).
    uint64_t state() const { return state_; }

  private:
    static constexpr uint64_t kMask = (uint64_t{1} << 48) - 1;
    uint64_t next();

    uint64_t state_ = 0;
    bool pinned_ = false;
};

}  // namespace engine
