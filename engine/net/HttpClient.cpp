/*
 * Feeds queued requests to one worker thread, which performs them in order and posts each result
 * to the main thread. send() appends under mutex_ and wakes run(), which takes a request and the
 * current timeouts in one locked step and calls process() unlocked, so callers are not held up by
 * a transfer. Each send() opens a BackgroundWork entry, closed by process() or, for requests that
 * never started, by the destructor.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/BackgroundWork.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/CurlTransfer.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

// Keeps the request beside its response, so the callback and its target stay alive while the
// posted job runs.
struct Completion {
    HttpRequest request;
    HttpResponse response;
};

}  // namespace

// worker_ is the last member declared, so mutex_, queue_ and the rest exist before run() starts.
HttpClient::HttpClient() : worker_([this] { run(); }) {}

HttpClient::~HttpClient() {
    {
        // Set under the lock, or the worker could check the condition, miss the notify and then
        // sleep for good, leaving join() stuck.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    // Aborts the transfer in flight; its process() call still runs to the end and closes its own
    // BackgroundWork entry.
    cancel_ = true;
    wake_.notify_all();
    worker_.join();
    // Requests that never started will not complete.
    for (std::size_t i = 0; i < queue_.size(); ++i) BackgroundWork::getInstance().end();
}

void HttpClient::send(HttpRequest request) {
    BackgroundWork::getInstance().begin();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(request));
    }
    wake_.notify_one();
}

void HttpClient::setConnectTimeout(int seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    connectTimeoutS_ = seconds;
}

void HttpClient::setTotalTimeout(int seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    totalTimeoutS_ = seconds;
}

int HttpClient::getConnectTimeout() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connectTimeoutS_;
}

int HttpClient::getTotalTimeout() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return totalTimeoutS_;
}

void HttpClient::run() {
    for (;;) {
        HttpRequest request;
        long connectMs = 0;
        long totalMs = 0;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Requests still queued belong to the main thread (their targets are released there).
            if (stopping_) return;
            request = std::move(queue_.front());
            queue_.pop_front();
            connectMs = connectTimeoutS_ * 1000L;
            totalMs = totalTimeoutS_ * 1000L;
        }
        process(std::move(request), connectMs, totalMs);
    }
}

void HttpClient::process(HttpRequest request, long connectTimeoutMs, long totalTimeoutMs) {
    CurlTransfer::Request transfer;
    transfer.url = request.getUrl();
    transfer.post = request.getRequestType() == HttpRequest::Type::POST;
    transfer.body = request.getRequestData();
    transfer.headers = request.getHeaders();
    CurlTransfer::Options options;
    options.connectTimeoutMs = connectTimeoutMs;
    options.totalTimeoutMs = totalTimeoutMs;
    options.cancel = &cancel_;

    std::vector<char> body;
    const CurlTransfer::Result result = CurlTransfer::perform(transfer, options, [&body](const char* data, std::size_t size) {
        body.insert(body.end(), data, data + size);
        return true;
    });
    const char* method = transfer.post ? "POST" : "GET";
    const std::string path = CurlTransfer::loggablePath(transfer.url);
    std::string error = result.failure();
    if (result.transferred) {
        log("http %s %s: status %ld", method, path.c_str(), result.status);
    } else {
        log("http %s %s: failed (%s)", method, path.c_str(), error.c_str());
    }

    // Copied out first, because the response needs the tag while the whole request is moved into
    // the completion.
    std::string tag = request.getTag();
    auto completion = std::make_shared<Completion>(Completion{
        std::move(request),
        HttpResponse(std::move(tag), result.succeeded(), result.status, std::move(body), std::move(error))});
    // The worker keeps no reference, so the request (and its retained target) dies on the main thread.
    std::weak_ptr<char> alive = alive_;
    MainThreadQueue::getInstance().post([this, alive, completion = std::move(completion)] {
        // Tested before this is used; a client destroyed on the main thread cannot vanish between
        // the test and the callback.
        if (alive.expired()) return;
        const HttpRequest::Callback& callback = completion->request.getCallback();
        if (callback) callback(this, &completion->response);
    });
    BackgroundWork::getInstance().end();
}

}  // namespace engine
