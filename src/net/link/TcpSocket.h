#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/link/Buffer.h"
#include "net/proto/CSockReadStream.h"
#include "net/proto/SNetHeader.h"

// The link's socket, its receive buffer and the bytes still to be written. Used by the network
// thread only, so it needs no lock; nothing here ever waits on the socket except the connect.
class TcpSocket {
public:
    static constexpr std::size_t kReadChunk = 4096;
    // Reading pauses while this much is buffered (a few of the largest packets), so a peer that
    // floods the link is held back by TCP instead of growing memory.
    static constexpr std::size_t kRecvBufferCap = 4 * std::size_t(SNetHeader::kMaxPacketLength);
    // What a peer that stopped reading may leave unwritten beyond what its socket took; past this
    // it is not coming back and the link ends.
    static constexpr std::size_t kSendBacklogCap = 1024 * 1024;

    int connect(const std::string& host, std::uint16_t port);  // 1 when connected, else 0
    // 0 the link is alive, 1 it is lost. While reading is held back by the cap, the socket is still
    // asked whether the peer has gone.
    int recv();
    // Keeps a whole packet behind the bytes still unwritten; false when the backlog would pass its
    // cap (the packet is not kept).
    bool queue(const std::uint8_t* packet, std::size_t length);
    // Writes what the socket takes now and keeps the rest: 0 the link is alive, 1 a write failed.
    int flush();
    std::size_t unsentBytes() const { return unsent_.size() - unsentFrom_; }
    // What a wait on the socket should watch for: bytes to read (unless reading is held back by
    // the cap, or the peer has closed) and room to write the unwritten bytes; -1 without a socket.
    int descriptor() const;
    short awaitedEvents() const;
    void close();
    void shutdown();

    Buffer& recvBuffer() { return recvBuffer_; }

private:
    void clearRecvBuffer();

    Buffer recvBuffer_;
    std::unique_ptr<CSockReadStream> stream_;
    // A packet's unwritten tail belongs to the stream it was begun on: closing forgets it.
    std::vector<std::uint8_t> unsent_;
    std::size_t unsentFrom_ = 0;
};
