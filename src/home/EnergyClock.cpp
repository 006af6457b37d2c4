/*
 * Turns second counts and clock readings into countdown text and judges whether unlimited energy
 * still runs, keeping no state of its own.
 */
#include "home/EnergyClock.h"

#include "data/player/UserDataModel.h"

namespace {

std::string twoDigits(long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

// 3725 gives 1 hour and a rest of 125, so "1:02:05"; 125 alone gives "02:05".
std::string EnergyClock::timeText(long seconds) {
    const long hours = seconds / 3600;
    const long rest = seconds % 3600;
    const long minutes = rest / 60;
    const long secs = seconds % 60;
    std::string text;
    if (seconds < -3599 || seconds > 3599) text = std::to_string(hours) + ":";
    text += (rest < 600 ? "0" : "") + std::to_string(minutes) + ":";
    text += (secs < 10 ? "0" : "") + std::to_string(secs);
    return text;
}

std::string EnergyClock::midnightCountdown(const std::tm& local) {
    return std::to_string(23 - local.tm_hour) + ":" + twoDigits(59 - local.tm_min) + ":" +
           twoDigits(59 - local.tm_sec);
}

void EnergyClock::restartIfSetBack() { UserDataModel::getInstance()->restartPhysicalClockIfSetBack(); }

// With start 1000 and duration 1800, 2799 still runs and 2800 does not; 999 wraps to a huge
// difference.
bool EnergyClock::unlimitedRunning(uint32_t now, uint32_t start, int32_t duration) {
    return duration > 0 && uint32_t(now - start) < uint32_t(duration);
}
