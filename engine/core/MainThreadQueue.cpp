/*
 * Passes jobs between threads through one vector guarded by a mutex.
 */
#include "engine/core/MainThreadQueue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::getInstance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> job) {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
}

void MainThreadQueue::drain() {
    // Jobs run from a local vector with the lock released, so a job may call post() without
    // deadlocking, and what it posts lands in the next batch.
    std::vector<std::function<void()>> running;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        running.swap(jobs_);
    }
    for (auto& job : running) job();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.size();
}

void MainThreadQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.clear();
}

}  // namespace engine
