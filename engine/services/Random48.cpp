/*
 * Each draw advances one shared 48-bit state and derives its result from it, so both kinds of draw
 * consume the same sequence.
 */
#include "engine/services/Random48.h"

namespace engine {

namespace {

constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask = (1ULL << 48) - 1;
constexpr uint64_t kLowBits = 0x330E;

}  // namespace

// The state an unseeded C library starts from.
uint64_t Random48::state_ = 0x1234ABCD330EULL;

void Random48::seed(long s) {
    // Seed 1 gives the state 0x1330E.
    state_ = ((static_cast<uint64_t>(s) & 0xFFFFFFFFULL) << 16) | kLowBits;
}

uint64_t Random48::step() {
    state_ = (kMultiplier * state_ + kIncrement) & kMask;
    return state_;
}

// Dropping the low 17 of 48 bits leaves 31, so the result is never negative.
long Random48::next() { return static_cast<long>(step() >> 17); }

double Random48::nextDouble() {
    return static_cast<double>(step()) / static_cast<double>(1ULL << 48);
}

}  // namespace engine
