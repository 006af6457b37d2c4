#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

// A small HTTP/1.1 server for tests on 127.0.0.1 and an ephemeral port. It answers each path with
// a canned response (404 for unknown paths), or stalls (accepts, reads, never answers), or closes
// the connection unanswered; it records every request. One connection at a time, at most
// kMaxConnections of them, and it stops by itself after its lifetime (kLifetimeSeconds unless
// given) or in its destructor.
class FakeHttpServer {
public:
    enum class Behaviour { Respond, Stall, Close };
    struct Response {
        int status = 200;
        std::string body;
        Behaviour behaviour = Behaviour::Respond;
    };
    struct Request {
        std::string method;
        std::string target;  // path and query as sent
        std::string path;    // without the query
        std::vector<std::string> headers;
        std::string body;
    };

    static constexpr int kMaxConnections = 256;
    static constexpr int kLifetimeSeconds = 60;

    FakeHttpServer();
    explicit FakeHttpServer(std::chrono::milliseconds lifetime);
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    bool isListening() const { return listenFd_ >= 0; }
    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by the path (which starts with "/").
    std::string url(const std::string& pathAndQuery) const;

    void setResponse(const std::string& path, Response response);
    std::vector<Request> requests() const;

    // A loopback port on which nothing listens (bound once, then closed), for refused connections.
    static int refusedPort();

private:
    void serve(std::chrono::steady_clock::time_point deadline);
    void handle(int fd);
    bool waitForData(int fd) const;
    bool readRequest(int fd, Request& request);
    void answer(int fd, const Response& response);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Response> responses_;
    std::vector<Request> requests_;
    std::vector<int> stalled_;  // serving thread only
    std::thread thread_;
};

}  // namespace test_support
