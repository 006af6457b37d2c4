#pragma once

#include <chrono>

// How fast a campaign ran, for the bench: the virtual and wall time of the frames played (the
// start-up screens, the home map and the battles) apart from the whole-second frames that only
// let energy come back. The whole process's pace also counts launching and the final save check.
class CampaignPace {
public:
    // Play starts once the application has launched.
    void start(double virtualSeconds);
    // Between these two the frames only wait for energy.
    void startWaiting(double virtualSeconds);
    void stopWaiting(double virtualSeconds);
    // One line on stderr, "campaign pace: played V virtual s in W wall s, waited for energy V
    // virtual s in W wall s", for the play up to `virtualSeconds`.
    void report(double virtualSeconds) const;

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point started_;
    double startedVirtual_ = 0;
    Clock::time_point waitStarted_;
    double waitStartedVirtual_ = 0;
    Clock::duration waitedWall_{};
    double waitedVirtual_ = 0;
};
