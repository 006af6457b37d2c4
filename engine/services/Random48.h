#pragma once

#include <cstdint>

namespace engine {

// The POSIX 48-bit linear congruential generator (srand48/lrand48/drand48), kept here so that
// a seeded game draws the same numbers on every platform and in tests. Main thread only.
class Random48 {
public:
    // Uses the low 32 bits of `s`, as srand48 does.
    static void seed(long s);
    // Uniform in [0, 2^31).
    static long next();
    // Uniform in [0, 1).
    static double nextDouble();

private:
    static uint64_t step();
    static uint64_t state_;
};

}  // namespace engine
