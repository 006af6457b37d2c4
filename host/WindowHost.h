#pragma once

#include "HostOptions.h"

namespace engine {
class Application;
}

// Runs the game in a desktop window of 360 x 640 (resizable) at 60 frames a second, drawing the
// running scene after each frame. With --frames N it closes itself after N frames.
class WindowHost {
public:
    explicit WindowHost(HostOptions options) : options_(std::move(options)) {}
    // 0 when the game ended or the window was closed; 1 when no window could be opened.
    int run(engine::Application& app);

private:
    HostOptions options_;
};
