#pragma once

// Holds a mutex for the lifetime of the scope.
template <class M>
class ScopedLock {
public:
    explicit ScopedLock(M& mutex) : mutex_(mutex) { mutex_.lock(); }
    ~ScopedLock() { mutex_.unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    M& mutex_;
};
