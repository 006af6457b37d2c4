/*
 * Passes image requests from load to a worker thread through a queue guarded by mutex_, and the
 * results back through MainThreadQueue. The first load starts the worker. Each request calls
 * BackgroundWork's begin once and end once, the latter in run or, for dropped requests, in the
 * destructor.
 */
#include "engine/render/ImageLoader.h"

#include "engine/core/BackgroundWork.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/FileUtils.h"

namespace engine {

ImageLoader::~ImageLoader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        for (std::size_t i = 0; i < requests_.size(); ++i) BackgroundWork::getInstance().end();
        requests_.clear();
    }
    wake_.notify_all();
    // Joined outside the lock, because the worker needs mutex_ to see stopping_ and return.
    if (worker_.joinable()) worker_.join();
}

void ImageLoader::load(const std::string& fullPath, Completion done) {
    // Comes before the request is queued, so the worker can't reach end first.
    BackgroundWork::getInstance().begin();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back({fullPath, std::move(done)});
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void ImageLoader::run() {
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
            if (stopping_) return;
            request = std::move(requests_.front());
            requests_.pop_front();
        }
        // The whole-file read applies the decode hook, so encrypted images load like plain ones.
        const std::string bytes = FileUtils::getInstance()->getDataFromFile(request.fullPath);
        PngSize size;
        const bool ok = readPngSize(bytes, size);
        // Posted before end, so the work still counts as pending until its result is queued.
        MainThreadQueue::getInstance().post(
            [done = std::move(request.done), ok, size] { done(ok, size); });
        BackgroundWork::getInstance().end();
    }
}

}  // namespace engine
