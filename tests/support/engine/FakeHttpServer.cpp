/*
 * Serves canned HTTP answers from one background thread. The constructor binds, listens and starts
 * serve, which accepts a connection and passes it to handle; that reads the request, records it,
 * looks up its path and answers, closes or stalls. Tests call setResponse and requests from their
 * own thread, so the mutex guards both containers, while the atomic stop_ ends the loops from the
 * destructor.
 */
#include "support/engine/FakeHttpServer.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test_support {

namespace {

constexpr int kPollMs = 20;
constexpr int kReadTimeoutMs = 5000;
constexpr std::size_t kMaxRequestBytes = 1 << 20;

// A socket bound to 127.0.0.1 on an ephemeral port; -1 on failure.
int bindLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname then reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Hang-ups and errors also count as readable, so the call that follows must check its own result.
// A time-out or a failed poll gives false.
bool waitReadable(int fd, int timeoutMs) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, timeoutMs) > 0;
}

bool sendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // has gone away into an error return instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

const char* reasonPhrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

// Header names match in any case, and strtoul skips the blank after the colon, so "Content-Length:
// 12" gives 12. A missing header or a value that is not a number gives 0, meaning no body.
std::size_t contentLength(const std::vector<std::string>& headers) {
    const std::string name = "content-length:";
    for (const std::string& header : headers) {
        if (header.size() < name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) same = std::tolower(header[i]) == name[i];
        if (same) return std::strtoul(header.c_str() + name.size(), nullptr, 10);
    }
    return 0;
}

}  // namespace

FakeHttpServer::FakeHttpServer() : FakeHttpServer(std::chrono::seconds(kLifetimeSeconds)) {}

FakeHttpServer::FakeHttpServer(std::chrono::milliseconds lifetime) {
    listenFd_ = bindLoopback(port_);
    if (listenFd_ >= 0 && ::listen(listenFd_, 16) != 0) {
        ::close(listenFd_);
        listenFd_ = -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + lifetime;
    // If binding or listening failed, no thread starts and isListening tells the test so.
    if (listenFd_ >= 0) thread_ = std::thread([this, deadline] { serve(deadline); });
}

FakeHttpServer::~FakeHttpServer() {
    stop_ = true;
    // Ends the server's wait on the socket at once rather than at its next poll.
    if (listenFd_ >= 0) ::shutdown(listenFd_, SHUT_RDWR);
    // The thread still uses listenFd_ until it is joined, so the descriptor is closed only
    // afterwards.
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) ::close(listenFd_);
}

std::string FakeHttpServer::url(const std::string& pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
}

void FakeHttpServer::setResponse(const std::string& path, Response response) {
    std::lock_guard<std::mutex> lock(mutex_);
    responses_[path] = std::move(response);
}

std::vector<FakeHttpServer::Request> FakeHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

int FakeHttpServer::refusedPort() {
    int port = 0;
    const int fd = bindLoopback(port);
    if (fd < 0) return 0;
    ::close(fd);
    return port;
}

void FakeHttpServer::serve(std::chrono::steady_clock::time_point deadline) {
    int connections = 0;
    while (!stop_ && connections < kMaxConnections && std::chrono::steady_clock::now() < deadline) {
        // The short wait brings the loop back to its stop, count and deadline checks at least
        // about every 20 ms while no client comes.
        if (!waitReadable(listenFd_, kPollMs)) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++connections;
        handle(fd);
    }
    // Stalled clients see the close only now, long after their own time-outs in the tests.
    while (!stop_ && std::chrono::steady_clock::now() < deadline) waitReadable(listenFd_, kPollMs);
    for (int fd : stalled_) ::close(fd);
    stalled_.clear();
}

// Owns fd from here on: every path closes it except Stall, which hands it to stalled_ for serve to
// close at its end. A request that could not be read is not recorded.
void FakeHttpServer::handle(int fd) {
    Request request;
    if (!readRequest(fd, request)) {
        ::close(fd);
        return;
    }
    Response response;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Recorded before the answer goes out, so a client that has its answer will find its
        // request in requests().
        requests_.push_back(request);
        const auto found = responses_.find(request.path);
        // The response is copied so that the lock is free again before the slow sending starts.
        response = found != responses_.end() ? found->second : Response{404, "", Behaviour::Respond};
    }
    switch (response.behaviour) {
        case Behaviour::Respond: answer(fd, response); break;
        case Behaviour::Close: break;
        case Behaviour::Stall: stalled_.push_back(fd); return;
    }
    ::close(fd);
}

// Waits up to 5000 ms in slices of 20 ms, so that stop_ can cut the wait short. The limit applies
// to each wait, not to the whole request.
bool FakeHttpServer::waitForData(int fd) const {
    for (int waited = 0; waited < kReadTimeoutMs && !stop_; waited += kPollMs) {
        if (waitReadable(fd, kPollMs)) return true;
    }
    return false;
}

bool FakeHttpServer::readRequest(int fd, Request& request) {
    std::string data;
    std::size_t headerEnd = std::string::npos;
    char buffer[4096];
    // Reads the head, then as much body as Content-Length announces, within a size cap.
    std::size_t wanted = kMaxRequestBytes;
    while (data.size() < wanted && data.size() < kMaxRequestBytes) {
        if (!waitForData(fd)) return false;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        data.append(buffer, static_cast<std::size_t>(n));
        // Searches all the data so far, because the blank line may be split between two reads.
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
            std::size_t lineStart = data.find("\r\n") + 2;
            // The first line is the request line and was skipped. With no headers lineStart is
            // already past headerEnd, so the loop does not run.
            while (lineStart < headerEnd) {
                const std::size_t lineEnd = data.find("\r\n", lineStart);
                request.headers.push_back(data.substr(lineStart, lineEnd - lineStart));
                lineStart = lineEnd + 2;
            }
            // With the blank line's marker at offset 60 and a Content-Length of 12, the request is
            // complete at 60 + 4 + 12 = 76 bytes.
            wanted = headerEnd + 4 + contentLength(request.headers);
        }
    }
    if (headerEnd == std::string::npos) return false;
    const std::string requestLine = data.substr(0, data.find("\r\n"));
    const std::size_t space1 = requestLine.find(' ');
    const std::size_t space2 = requestLine.find(' ', space1 + 1);
    if (space1 == std::string::npos || space2 == std::string::npos) return false;
    request.method = requestLine.substr(0, space1);
    // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters
    // "/a?b=1" and the path "/a".
    request.target = requestLine.substr(space1 + 1, space2 - space1 - 1);
    request.path = request.target.substr(0, request.target.find('?'));
    // Bytes received beyond the announced length are left out of the body.
    request.body = data.substr(headerEnd + 4, wanted - headerEnd - 4);
    return true;
}

void FakeHttpServer::answer(int fd, const Response& response) {
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + reasonPhrase(response.status) +
                       "\r\nContent-Length: " + std::to_string(response.body.size()) +
                       "\r\nConnection: close\r\n\r\n";
    if (sendAll(fd, head)) sendAll(fd, response.body);
}

}  // namespace test_support
