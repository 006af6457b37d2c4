#pragma once

#include <pthread.h>

// A plain, non-recursive POSIX mutex with default attributes. The queues between the network
// thread and the main thread each hold one.
class Mutex {
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock();
    void unlock();

private:
    pthread_mutex_t mutex_;
};

// The link names its queue locks fast mutexes; they are the same plain mutex.
using FastMutex = Mutex;
