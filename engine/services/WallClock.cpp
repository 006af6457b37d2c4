/*
 * Answers with either the system time or a fixed value, chosen by an atomic flag.
 */
#include "engine/services/WallClock.h"

#include <atomic>
#include <ctime>

namespace engine {

namespace {

std::atomic<bool> fixed{false};
std::atomic<int64_t> fixedSeconds{0};

}  // namespace

int64_t WallClock::now() {
    return fixed ? fixedSeconds.load() : static_cast<int64_t>(std::time(nullptr));
}

void WallClock::setFixed(int64_t seconds) {
    // The value is stored before the flag, so a reader seeing the flag set never gets the earlier
    // value.
    fixedSeconds = seconds;
    fixed = true;
}

void WallClock::advance(int64_t seconds) { setFixed(now() + seconds); }

void WallClock::useSystem() { fixed = false; }

}  // namespace engine
