/*
 * Runs a Runnable on a pthread and tracks it by two separate facts. started_ says that a thread
 * handle still has to be joined or detached. runnable_, guarded by stateLock_, is set from
 * startImpl() until run() has returned, so it can be null while started_ is still true.
 */
#include "net/thread/ThreadImpl.h"

#include <cerrno>
#include <ctime>

#include "net/thread/Runnable.h"
#include "net/thread/Timestamp.h"

void ThreadImpl::sleepImpl(long milliseconds) {
    const Timestamp start;
    const Timespan total(Timespan::TimeDiff(milliseconds) * Timespan::kMilliseconds);
    Timespan remaining = total;
    while (remaining.totalMicroseconds() > 0) {
        struct timespec ts;
        ts.tv_sec = time_t(remaining.totalMicroseconds() / Timespan::kSeconds);
        ts.tv_nsec = long(remaining.totalMicroseconds() % Timespan::kSeconds) * 1000;
        if (nanosleep(&ts, nullptr) == 0 || errno != EINTR) return;
        // Measured from the start, so repeated interruptions do not add up: a 1500 ms sleep
        // interrupted after 400 ms goes on for 1100 ms.
        remaining = total - start.elapsed();
    }
}

pthread_t ThreadImpl::currentTidImpl() { return pthread_self(); }

bool ThreadImpl::startImpl(Runnable* runnable) {
    // A thread that has finished must still be joined before it can be started again.
    if (started_) return false;
    pthread_mutex_lock(&stateLock_);
    // Set before the thread exists, since runnableEntry() reads it and calls run() on it without a
    // null test.
    runnable_ = runnable;
    pthread_mutex_unlock(&stateLock_);
    if (pthread_create(&thread_, nullptr, &ThreadImpl::runnableEntry, this) != 0) {
        pthread_mutex_lock(&stateLock_);
        runnable_ = nullptr;
        pthread_mutex_unlock(&stateLock_);
        return false;
    }
    started_ = true;
    return true;
}

void ThreadImpl::joinImpl() {
    if (!started_) return;
    pthread_join(thread_, nullptr);
    started_ = false;
}

void ThreadImpl::detachImpl() {
    if (!started_) return;
    pthread_detach(thread_);
    started_ = false;
}

bool ThreadImpl::isRunningImpl() const {
    pthread_mutex_lock(&stateLock_);
    const bool running = runnable_ != nullptr;
    pthread_mutex_unlock(&stateLock_);
    return running;
}

void* ThreadImpl::runnableEntry(void* self) {
    auto* impl = static_cast<ThreadImpl*>(self);
    pthread_mutex_lock(&impl->stateLock_);
    Runnable* runnable = impl->runnable_;
    pthread_mutex_unlock(&impl->stateLock_);
    runnable->run();
    pthread_mutex_lock(&impl->stateLock_);
    impl->runnable_ = nullptr;
    pthread_mutex_unlock(&impl->stateLock_);
    return nullptr;
}
