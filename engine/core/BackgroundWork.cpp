/*
 * Counts the jobs in flight under a mutex: each begin() is matched by one end(), and waitIdle
 * sleeps until the count is zero or the time is up.
 */
#include "engine/core/BackgroundWork.h"

namespace engine {

BackgroundWork& BackgroundWork::getInstance() {
    static BackgroundWork work;
    return work;
}

void BackgroundWork::begin() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++inFlight_;
}

void BackgroundWork::end() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The count is unsigned, so an end() without a begin() leaves it at 0 instead of wrapping
        // to a huge number.
        if (inFlight_ > 0) --inFlight_;
    }
    // Sent after the lock is gone, so a woken waiter can take the mutex at once.
    idle_.notify_all();
}

std::size_t BackgroundWork::inFlight() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return inFlight_;
}

bool BackgroundWork::waitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return idle_.wait_for(lock, timeout, [this] { return inFlight_ == 0; });
}

}  // namespace engine
