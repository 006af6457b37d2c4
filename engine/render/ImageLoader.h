#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/render/PngHeader.h"

namespace engine {

// One background thread that reads image files and hands each result to the main thread through
// MainThreadQueue. Destroying the loader stops the thread after the file it is reading; requests
// still waiting are dropped without a completion.
class ImageLoader {
public:
    // Runs on the main thread during a frame; `ok` false when the file is unreadable or not a PNG.
    using Completion = std::function<void(bool ok, const PngSize& size)>;

    ImageLoader() = default;
    ~ImageLoader();
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    // `fullPath` is resolved on the main thread, so the worker never reads the search paths.
    void load(const std::string& fullPath, Completion done);

private:
    struct Request {
        std::string fullPath;
        Completion done;
    };

    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> requests_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
