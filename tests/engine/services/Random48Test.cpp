#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "engine/services/Random48.h"

namespace engine {
namespace {

// The C library's generator is the reference: the same seed must give the same mixed sequence of
// integers and doubles, since both draw from one state.
TEST(Random48Test, MatchesTheCLibrarySequence) {
    for (long seed : {0L, 1L, 42L, -7L, 0x123456789L, LONG_MAX, LONG_MIN}) {
        srand48(seed);
        Random48::seed(seed);
        for (int i = 0; i < 200; ++i) {
            if (i % 3 == 2) {
                ASSERT_EQ(Random48::nextDouble(), drand48()) << "seed " << seed << " draw " << i;
            } else {
                ASSERT_EQ(Random48::next(), lrand48()) << "seed " << seed << " draw " << i;
            }
        }
    }
}

TEST(Random48Test, StaysInRange) {
    Random48::seed(12345);
    for (int i = 0; i < 1000; ++i) {
        long n = Random48::next();
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 1L << 31);
        double d = Random48::nextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
}

}  // namespace
}  // namespace engine
