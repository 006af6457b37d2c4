/*
 * Splits a run's time, on the virtual and the steady wall clock alike, into energy waits and
 * everything else: each wait adds its length to two sums, which the report subtracts from the time
 * since the start.
 */
#include "CampaignPace.h"

#include <cstdio>

namespace {
double seconds(std::chrono::steady_clock::duration wall) { return std::chrono::duration<double>(wall).count(); }
}  // namespace

void CampaignPace::start(double virtualSeconds) {
    started_ = Clock::now();
    startedVirtual_ = virtualSeconds;
}

void CampaignPace::startWaiting(double virtualSeconds) {
    waitStarted_ = Clock::now();
    waitStartedVirtual_ = virtualSeconds;
}

void CampaignPace::stopWaiting(double virtualSeconds) {
    waitedWall_ += Clock::now() - waitStarted_;
    waitedVirtual_ += virtualSeconds - waitStartedVirtual_;
}

void CampaignPace::report(double virtualSeconds) const {
    // Started at 10, waited 300 and reported at 400 gives 90 played seconds.
    const double played = virtualSeconds - startedVirtual_ - waitedVirtual_;
    std::fprintf(stderr, "campaign pace: played %.3f virtual s in %.6f wall s, waited for energy %.0f virtual s in %.6f wall s\n",
                 played, seconds(Clock::now() - started_ - waitedWall_), waitedVirtual_, seconds(waitedWall_));
}
