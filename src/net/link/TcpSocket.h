#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "net/link/Buffer.h"
#include "net/proto/CSockReadStream.h"
#include "net/proto/SNetHeader.h"
#include "net/thread/Mutex.h"

// The link's socket and its receive buffer. The network thread connects, reads and closes; the
// main thread writes. One lock serialises every use of the stream, so a write never meets a
// stream that is being replaced or destroyed; the blocking connect runs without it.
class TcpSocket {
public:
    static constexpr std::size_t kReadChunk = 4096;
    // Reading pauses while this much is buffered (a few of the largest packets), so a peer that
    // floods the link is held back by TCP instead of growing memory.
    static constexpr std::size_t kRecvBufferCap = 4 * std::size_t(SNetHeader::kMaxPacketLength);

    int connect(const std::string& host, std::uint16_t port);  // 1 when connected, else 0
    int recv();  // 0 the link is alive, 1 it is lost
    int send(const std::uint8_t* data, std::size_t length);  // 0 written (or no link), 1 failed
    void close();
    void shutdown();

    Buffer& recvBuffer() { return recvBuffer_; }  // network thread only

private:
    void clearRecvBuffer();

    Buffer recvBuffer_;
    std::unique_ptr<CSockReadStream> stream_;
    FastMutex lock_;
};
