/*
 * Sends bytes on a borrowed non-blocking socket, retrying only when a signal interrupts the call.
 * writeBlock repeats writeSome until everything is out or no progress is made.
 */
#include "net/proto/CSockWriteStream.h"

#include <sys/socket.h>

#include <cerrno>

ssize_t CSockWriteStream::writeSome(const void* data, std::size_t n) {
    if (fd_ == kInvalidSocket) return -1;
    for (;;) {
        // MSG_NOSIGNAL: a peer that has gone away yields EPIPE instead of ending the process.
        const ssize_t result = send(fd_, data, n, MSG_NOSIGNAL);
        if (result >= 0) return result;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
        return -1;
    }
}

int CSockWriteStream::writeBlock(const void* data, std::size_t n) {
    status_ = 1;
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t written = 0;
    while (written < n) {
        const ssize_t result = writeSome(bytes + written, n - written);
        // Both 0 (buffer full) and -1 (failed) end the block; looping on 0 would spin until the
        // peer reads.
        if (result <= 0) {
            status_ = 0;
            return 0;
        }
        written += std::size_t(result);
    }
    return 1;
}
