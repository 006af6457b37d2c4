#include "net/proto/CSockWriteStream.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

namespace {
// A full send buffer is waited out this long before the packet is given up. Giving up at once
// would leave half a packet on the wire and every later packet misframed.
constexpr int kWritableWaitMs = 1000;
}  // namespace

bool CSockWriteStream::waitWritable() {
    struct pollfd p;
    p.fd = fd_;
    p.events = POLLOUT;
    p.revents = 0;
    int ready;
    do {
        ready = poll(&p, 1, kWritableWaitMs);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (p.revents & POLLOUT) != 0;
}

int CSockWriteStream::writeBlock(const void* data, std::size_t n) {
    status_ = 1;
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t written = 0;
    while (written < n) {
        if (fd_ == kInvalidSocket) {
            status_ = 0;
            return 0;
        }
        // MSG_NOSIGNAL: a peer that has gone away yields EPIPE instead of ending the process.
        const ssize_t result = send(fd_, bytes + written, n - written, MSG_NOSIGNAL);
        if (result >= 0) {
            written += std::size_t(result);
            continue;
        }
        if (errno == EINTR) continue;
        if ((errno == EAGAIN || errno == EWOULDBLOCK) && waitWritable()) continue;
        status_ = 0;
        return 0;
    }
    return 1;
}
