#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// The only way into the main thread from another thread: jobs run in the frame's job pass, right
// after input events, in the order they were posted. A job posted before that pass begins runs in
// it (one posted from a touch handler runs in the touch's frame); a later one waits a frame.
class MainThreadQueue {
public:
    static MainThreadQueue& getInstance();

    void post(std::function<void()> job);  // any thread
    void drain();                          // main thread; jobs posted while draining wait a frame
    std::size_t pending() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> jobs_;
};

}  // namespace engine
