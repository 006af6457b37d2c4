#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "support/net/FakeGameServer.h"

// A hostile game server on 127.0.0.1 that accepts one connection and then reads only when the test
// asks it to, with a small receive buffer so that the client's writes back up soon. Runs on the
// test's own thread: nothing happens between calls.
class StalledPeer {
public:
    using Packet = FakeGameServer::Packet;

    StalledPeer();
    ~StalledPeer();
    StalledPeer(const StalledPeer&) = delete;
    StalledPeer& operator=(const StalledPeer&) = delete;

    std::uint16_t port() const { return port_; }
    // Takes the next connection in place of the last one.
    bool accept(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // Reads what has arrived, without waiting, and cuts it into packets.
    void readAvailable();
    // Reads until the client has closed the connection; false when the time ran out first.
    bool readToEnd(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    const std::vector<Packet>& packets() const { return packets_; }
    // A cut packet's flag or check byte was wrong, or the bytes left over do not start a packet.
    bool malformed() const;

private:
    std::vector<Packet> packets_;
    std::vector<std::uint8_t> pending_;
    bool badPacket_ = false;
    int listenFd_ = -1;
    int fd_ = -1;
    std::uint16_t port_ = 0;
};
