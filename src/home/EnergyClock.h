#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// The rules of the home map's energy clock that the player state does not hold itself: the texts
// of the countdowns, and what a device clock set back before a stamp means.
class EnergyClock {
public:
    // "h:mm:ss" from an hour on, "mm:ss" below (also for small negative values).
    static std::string timeText(long seconds);
    // The time left until local midnight, "h:mm:ss" with the hours unpadded.
    static std::string midnightCountdown(const std::tm& local);

    // A clock set back before the energy stamp would count hours towards the next point: the
    // stamp restarts at now instead, so that nothing is gained or lost.
    static void restartIfSetBack();
    // Whether the unlimited energy that started at `start` still runs at `now`. The difference is
    // unsigned, so a clock set back before the start ends it rather than lengthening it.
    static bool unlimitedRunning(uint32_t now, uint32_t start, int32_t duration);

};
