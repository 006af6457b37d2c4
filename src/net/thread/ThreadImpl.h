#pragma once

#include <pthread.h>

class Runnable;

// The POSIX side of Thread.
class ThreadImpl {
public:
    virtual ~ThreadImpl() = default;

    // Sleeps for the whole time even when signals interrupt the sleep.
    static void sleepImpl(long milliseconds);
    static pthread_t currentTidImpl();

protected:
    bool startImpl(Runnable* runnable);  // false when the thread could not be created
    void joinImpl();
    void detachImpl();
    bool isRunningImpl() const;

private:
    static void* runnableEntry(void* self);

    pthread_t thread_{};
    bool started_ = false;
    Runnable* runnable_ = nullptr;  // set while run() has not returned
    mutable pthread_mutex_t stateLock_ = PTHREAD_MUTEX_INITIALIZER;
};
