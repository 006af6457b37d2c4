/*
 * Connects a TCP socket over IPv4 and buffers what arrives in a ring, so that readers take whole
 * blocks or nothing. openStream parses the address, connects and attaches the descriptor together
 * with its write stream. Afterwards getSize and readBlock first pull waiting bytes from the socket
 * without blocking, then work on the ring alone. This class owns the descriptor; the write stream
 * only borrows it and is detached before the close.
 */
#include "net/proto/CSockReadStream.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Refuses the signs and spaces that strtoul would accept. Five digits can still give 99999, which
// is why the caller checks the range as well.
bool isDecimal(const std::string& text) {
    if (text.empty() || text.size() > 5) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

bool resolve(const std::string& host, std::uint16_t port, sockaddr_in& address) {
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) == 1) return true;

    addrinfo hints;
    std::memset(&hints, 0, sizeof hints);
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* results = nullptr;
    // The lookup gets no service name, so only the address of the first result is used and the
    // port set above stays.
    if (getaddrinfo(host.c_str(), nullptr, &hints, &results) != 0 || results == nullptr) return false;
    address.sin_addr = reinterpret_cast<const sockaddr_in*>(results->ai_addr)->sin_addr;
    freeaddrinfo(results);
    return true;
}

}  // namespace

int CSockReadStream::sock_connect(const std::string& host, std::uint16_t port) {
    sockaddr_in address;
    if (!resolve(host, port, address)) return kInvalidSocket;
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return kInvalidSocket;
    int result;
    do {
        result = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (result < 0 && errno == EINTR);
    // A failed connect yields -1 here, so it shares the closing path with a failed fcntl. The
    // switch to non-blocking comes after the connect, whose result is therefore already final.
    const int flags = result == 0 ? fcntl(fd, F_GETFL, 0) : -1;
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) {
        close(fd);
        return kInvalidSocket;
    }
    return fd;
}

std::unique_ptr<CSockReadStream> CSockReadStream::openStream(const std::string& address) {
    // The result is never null: a bad address or failed connect returns a stream still in status
    // kFailed.
    auto stream = std::make_unique<CSockReadStream>();
    const std::size_t colon = address.find(':');
    if (colon == std::string::npos) return stream;
    const std::string portText = address.substr(colon + 1);
    if (!isDecimal(portText)) return stream;
    const unsigned long port = std::strtoul(portText.c_str(), nullptr, 10);
    if (port > 0xFFFF) return stream;
    const int fd = sock_connect(address.substr(0, colon), std::uint16_t(port));
    if (fd != kInvalidSocket) stream->attach(fd);
    return stream;
}

CSockReadStream::~CSockReadStream() { closeSocket(); }

void CSockReadStream::attach(int fd) {
    fd_ = fd;
    writeStream_ = std::make_unique<CSockWriteStream>(fd);
    status_ = kReady;
}

void CSockReadStream::closeSocket() {
    // The writer forgets the number before the close, since the system may hand it out again at
    // once. Repeated calls do nothing further.
    if (writeStream_) writeStream_->detach();
    if (fd_ != kInvalidSocket) {
        close(fd_);
        fd_ = kInvalidSocket;
    }
}

void CSockReadStream::pull() {
    if (fd_ == kInvalidSocket || peerClosed_) return;
    status_ = kReady;
    // Fill the free space of the ring, in at most two pieces (up to its end, then from its start).
    while (unread() < kRingSize) {
        const std::size_t start = writePos_ % kRingSize;
        // With writePos_ 4000 and readPos_ 1000, 1096 bytes are free: the first pass offers 96 up
        // to the end, the next 1000 from the start. The room is never 0 here, so a recv result of
        // 0 can only mean end of stream.
        const std::size_t room = std::min(kRingSize - unread(), kRingSize - start);
        const ssize_t got = recv(fd_, ring_ + start, room, 0);
        if (got > 0) {
            writePos_ += std::size_t(got);
            // A short read has drained the socket for now, which saves another call.
            if (std::size_t(got) < room) return;
            continue;
        }
        if (got == 0) {
            // The peer closed its side: what it sent before stays readable, nothing more comes.
            peerClosed_ = true;
            return;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            status_ = kNothingToRead;
            return;
        }
        status_ = kReadError;
        closeSocket();
        return;
    }
}

std::size_t CSockReadStream::getSize() {
    pull();
    return unread();
}

int CSockReadStream::readBlock(void* destination, std::size_t n) {
    pull();
    // Too few bytes consume nothing, so the caller can retry later. A block larger than the ring
    // can never succeed.
    if (unread() < n) return 0;
    auto* out = static_cast<std::uint8_t*>(destination);
    const std::size_t start = readPos_ % kRingSize;
    // With start 4090 and n 10, 6 bytes come from the end and 4 from the beginning.
    const std::size_t first = std::min(n, kRingSize - start);
    std::memcpy(out, ring_ + start, first);
    std::memcpy(out + first, ring_, n - first);
    readPos_ += n;
    // Restarting an empty ring at 0 lets the next fill go in as one piece.
    if (readPos_ == writePos_) readPos_ = writePos_ = 0;
    return 1;
}

bool CSockReadStream::hasHungUp() {
    if (peerClosed_) return true;
    if (fd_ == kInvalidSocket) return true;
    pollfd p = {fd_, POLLRDHUP, 0};
    int ready;
    do {
        // A zero timeout only samples the state. The ring may still hold unread bytes when this
        // reports a hang-up.
        ready = poll(&p, 1, 0);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}
