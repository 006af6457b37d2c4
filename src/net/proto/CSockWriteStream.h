#pragma once

#include "net/proto/IWriteStream.h"

// Writes to the socket of its read stream. Once the read stream has closed the socket the
// descriptor is forgotten here too, so no byte goes to a descriptor that may have been reused.
class CSockWriteStream : public IWriteStream {
public:
    static constexpr int kInvalidSocket = -1;

    explicit CSockWriteStream(int fd) : fd_(fd) {}

    int getStatus() override { return status_; }
    int getPosition() override { return 0; }
    int writeBlock(const void* data, std::size_t n) override;

    void detach() { fd_ = kInvalidSocket; }

private:
    // Waits a bounded time for room in the socket's send buffer.
    bool waitWritable();

    int fd_;
    int status_ = 1;
};
