#pragma once

#include <string>

#include "HostOptions.h"
#include "VirtualClock.h"

namespace engine {
class Application;
}

// Drives the application without a window: either a fixed number of frames on the virtual clock,
// or real-time frames with commands typed on stdin standing in for the screen and the keys.
class HeadlessHost {
public:
    explicit HeadlessHost(HostOptions options) : options_(std::move(options)) {}
    int run(engine::Application& app);

private:
    void runFrames(long frames);
    int runAutoplay(int level);
    void runInteractive();
    // False when the file cannot be read.
    bool runScript(const std::string& file);
    // The running scene drawn offscreen at the design resolution into a PNG; false when not written.
    bool screenshot(const std::string& file);
    // False when the command asks to quit.
    bool execute(const std::string& line);

    HostOptions options_;
    int touchId_ = 0;
    VirtualClock clock_{false};
};
