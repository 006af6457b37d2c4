#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/services/ServiceInstance.h"

namespace engine {

// Sends requests one after another on its own worker thread and runs each completion on the main
// thread at the start of a frame. Destroying the client aborts the transfer in flight, joins the
// worker and drops every completion not yet run. Bodies are never logged, only path and status.
class HttpClient : public ServiceInstance<HttpClient> {
public:
    // Main thread. The completion runs during a later frame, also when the request failed.
    void send(HttpRequest request);

    // Apply to requests that start after the call.
    void setConnectTimeout(int seconds);
    void setTotalTimeout(int seconds);
    int getConnectTimeout() const;
    int getTotalTimeout() const;

private:
    friend class ServiceInstance<HttpClient>;
    HttpClient();
    ~HttpClient();

    void run();
    void process(HttpRequest request, long connectTimeoutMs, long totalTimeoutMs);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<HttpRequest> queue_;
    bool stopping_ = false;
    int connectTimeoutS_ = 10;
    int totalTimeoutS_ = 30;
    std::atomic<bool> cancel_{false};
    // Completions hold a weak reference: once the client is gone they are dropped unrun.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    std::thread worker_;
};

}  // namespace engine
