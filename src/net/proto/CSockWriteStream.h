#pragma once

#include <sys/types.h>

#include "net/proto/IWriteStream.h"

// Writes to the socket of its read stream, never waiting: the socket is non-blocking. Once the
// read stream has closed the socket the descriptor is forgotten here too, so no byte goes to a
// descriptor that may have been reused.
class CSockWriteStream : public IWriteStream {
public:
    static constexpr int kInvalidSocket = -1;

    explicit CSockWriteStream(int fd) : fd_(fd) {}

    int getStatus() override { return status_; }
    int getPosition() override { return 0; }
    // All n bytes or a failure; a full send buffer counts as a failure (bytes already written stay
    // written), so a caller that must keep packets whole writes with writeSome instead.
    int writeBlock(const void* data, std::size_t n) override;
    // As many of the n bytes as the socket takes now: their count (0 when its send buffer is full),
    // or -1 when the connection has failed.
    ssize_t writeSome(const void* data, std::size_t n);

    void detach() { fd_ = kInvalidSocket; }

private:
    int fd_;
    int status_ = 1;
};
