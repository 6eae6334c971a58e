#include "engine/platform/random.h"

namespace engine {

void Random48::srand48(long seed) {
    uint64_t low = static_cast<uint64_t>(seed) & 0xffffffffu;
    state_ = (low << 16) | 0x330e;
}

uint64_t Random48::next() {
    state_ = (0x5deece66dULL * state_ + 0xb) & kMask;
    return state_;
}

long Random48::lrand48() { return static_cast<long>(next() >> 17); }

long Random48::mrand48() {
    return static_cast<long>(static_cast<int32_t>(static_cast<uint32_t>(next() >> 16)));
}

double Random48::drand48() {
    // Exactly the 48 state bits as a fraction, as the C library builds it.
    return static_cast<double>(next()) / static_cast<double>(uint64_t{1} << 48);
}

}  // namespace engine
