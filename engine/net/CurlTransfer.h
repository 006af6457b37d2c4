#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// One blocking HTTP transfer on the calling (worker) thread, shared by the HTTP client and the
// pack downloader so both speak to libcurl with the same safe settings: http/https only, no
// signals, bounded waits, a cap on the bytes taken in, and an abort flag for shutdown.
class CurlTransfer {
public:
    struct Options {
        long connectTimeoutMs = 10000;
        long totalTimeoutMs = 30000;  // 0: no limit on the whole transfer (stalls still end it)
        std::size_t maxBytes = 8u << 20;
        const std::atomic<bool>* cancel = nullptr;  // set from another thread to abort
    };
    struct Request {
        std::string url;
        bool post = false;
        std::vector<char> body;
        std::vector<std::string> headers;  // "Name: value"
    };
    struct Result {
        bool transferred = false;  // a complete reply was received (any status)
        long status = 0;
        std::string error;
        bool succeeded() const { return transferred && status >= 200 && status < 300; }
        // Why it did not succeed: the transfer's error, else the status; "" on success.
        std::string failure() const {
            if (!error.empty()) return error;
            return succeeded() ? std::string() : "status " + std::to_string(status);
        }
    };
    // Takes each received piece; returning false aborts the transfer.
    using Sink = std::function<bool(const char* data, std::size_t size)>;
    // Bytes received so far and the announced total (0 while unknown).
    using Progress = std::function<void(std::int64_t now, std::int64_t total)>;

    static Result perform(const Request& request, const Options& options, const Sink& sink,
                          const Progress& progress = nullptr);

    // The part of a URL that may be logged: the path without host, query or fragment.
    static std::string loggablePath(const std::string& url);
};

}  // namespace engine
