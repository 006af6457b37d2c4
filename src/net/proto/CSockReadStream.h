#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "net/proto/CSockWriteStream.h"
#include "net/proto/IReadStream.h"

// The connected socket of the link with a 4096-byte receive ring. Destroying it closes the
// socket.
class CSockReadStream : public IReadStream {
public:
    enum Status { kFailed = 0, kReady = 1, kNothingToRead = 2, kReadError = 4 };
    static constexpr int kInvalidSocket = -1;
    static constexpr std::size_t kRingSize = 4096;

    // "host:port"; the stream's status tells whether it is connected.
    static std::unique_ptr<CSockReadStream> openStream(const std::string& address);
    // Numeric IPv4 address or name lookup, blocking connect, then non-blocking mode; -1 on failure.
    static int sock_connect(const std::string& host, std::uint16_t port);

    CSockReadStream() = default;
    ~CSockReadStream() override;
    CSockReadStream(const CSockReadStream&) = delete;
    CSockReadStream& operator=(const CSockReadStream&) = delete;

    std::size_t getSize() override;
    int getPosition() override { return 0; }
    int readBlock(void* destination, std::size_t n) override;
    int getStatus() override { return status_; }
    // The peer closed the connection in order (a read returned end of stream).
    bool isPeerClosed() const { return peerClosed_; }
    // Without reading: the peer has closed or reset the connection, or the socket has failed.
    bool hasHungUp();
    // The socket, for a wait on it; kInvalidSocket once closed.
    int descriptor() const { return fd_; }
    IWriteStream* getWriteStream() override { return writeStream_.get(); }
    CSockWriteStream* sockWriteStream() { return writeStream_.get(); }

private:
    void attach(int fd);
    void pull();
    void closeSocket();
    std::size_t unread() const { return writePos_ - readPos_; }

    int status_ = kFailed;
    bool peerClosed_ = false;
    int fd_ = kInvalidSocket;
    std::uint8_t ring_[kRingSize];
    // Monotonic positions; the ring index is the position modulo the ring size.
    std::size_t writePos_ = 0;
    std::size_t readPos_ = 0;
    std::unique_ptr<CSockWriteStream> writeStream_;
};
