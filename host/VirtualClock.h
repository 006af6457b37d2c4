#pragma once

#include <cstdint>

// Frames on the virtual clock for the headless host: before each frame it waits until no network
// or image work is in flight, so that what a run shows does not depend on how fast the services
// answer; with a fixed wall clock, that clock moves on by a second for each virtual second run.
class VirtualClock {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr float kFrame = 1.f / kFramesPerSecond;
    // Where a seeded run's wall clock starts: 2026-01-01 00:00:00 UTC.
    static constexpr int64_t kSeededStart = 1767225600;

    explicit VirtualClock(bool wallClockFollows) : wallClockFollows_(wallClockFollows) {}

    // One frame of `seconds` (1/60 s, or a whole second while nothing but time has to pass).
    void frame(float seconds = kFrame);
    // What the last frame handed to other threads is done (a request to a server: answered).
    void waitForBackgroundWork();
    // The virtual time run so far.
    double seconds() const { return frames_ / double(kFramesPerSecond); }

private:
    bool wallClockFollows_;
    long frames_ = 0;  // in 1/60 s
};
