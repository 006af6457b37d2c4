#pragma once

#include <chrono>
#include <thread>

#include "engine/core/Director.h"

namespace enginenet_test {

// Runs frames until `done` holds, pausing briefly between frames so worker threads can progress.
// Bounded: gives up after maxFrames frames (about 15 s of waiting) and returns whether `done` held.
template <class Done>
bool runFramesUntil(Done done, int maxFrames = 3000) {
    for (int frame = 0; frame < maxFrames && !done(); ++frame) {
        engine::Director::getInstance()->mainLoop(1 / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

// Waits (without running frames) until `done` holds; bounded like runFramesUntil.
template <class Done>
bool waitUntil(Done done, int maxPolls = 3000) {
    for (int poll = 0; poll < maxPolls && !done(); ++poll) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
}

}  // namespace enginenet_test
