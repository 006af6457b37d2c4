#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace engine {

// Work that another thread does for the main thread and whose result a later frame picks up: an
// HTTP transfer, a connection attempt. On the virtual clock frames come as fast as the machine
// runs them, so a host that steps that clock waits until no such work is in flight before each
// frame: what a run shows then does not depend on how fast the network answers. The real-time
// loop never waits.
class BackgroundWork {
public:
    static BackgroundWork& getInstance();

    void begin();  // any thread, before the work is handed to its thread
    void end();    // any thread, once its result is where the main thread picks it up
    std::size_t inFlight() const;
    // Blocks until nothing is in flight; false when `timeout` passed first.
    bool waitIdle(std::chrono::milliseconds timeout);

private:
    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::size_t inFlight_ = 0;
};

}  // namespace engine
