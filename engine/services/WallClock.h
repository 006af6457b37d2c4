#pragma once

#include <cstdint>

namespace engine {

// Wall time in whole seconds since the epoch; tests fix it so that time-based rules are
// deterministic. Safe to read from any thread.
class WallClock {
public:
    static int64_t now();
    static void setFixed(int64_t seconds);
    // Moves the fixed time on; on the system clock it first fixes the clock at the current time.
    static void advance(int64_t seconds);
    static void useSystem();
};

}  // namespace engine
