#include "VirtualClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/BackgroundWork.h"
#include "engine/core/Director.h"
#include "engine/services/WallClock.h"

namespace {
// Longer than any transfer or connection attempt may take by its own timeouts.
constexpr std::chrono::milliseconds kNetworkPatience(45000);
}  // namespace

void VirtualClock::waitForBackgroundWork() {
    // A transfer gives up within its own timeouts; frames go on after that.
    if (!engine::BackgroundWork::getInstance().waitIdle(kNetworkPatience)) {
        std::fprintf(stderr, "blocksplash: network work still running after %lld s; frames go on\n",
                     static_cast<long long>(kNetworkPatience.count() / 1000));
    }
}

void VirtualClock::frame(float seconds) {
    waitForBackgroundWork();
    engine::Director::getInstance()->mainLoop(seconds);
    const long before = frames_;
    frames_ += std::lround(seconds * kFramesPerSecond);
    if (wallClockFollows_) engine::WallClock::advance(frames_ / kFramesPerSecond - before / kFramesPerSecond);
}
