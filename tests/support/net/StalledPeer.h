#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "support/net/FakeGameServer.h"

// A hostile game server on 127.0.0.1 that accepts one connection and then does not read until the
// test says so, with a small receive buffer so that the client's writes back up soon. Runs on the
// test's own thread: nothing happens between calls.
class StalledPeer {
public:
    using Packet = FakeGameServer::Packet;

    StalledPeer();
    ~StalledPeer();
    StalledPeer(const StalledPeer&) = delete;
    StalledPeer& operator=(const StalledPeer&) = delete;

    std::uint16_t port() const { return port_; }
    bool accept(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // Reads until `count` packets have been cut or the time is up; `malformed` is set when a cut
    // packet's flag or check byte is wrong or bytes are left over that do not make a packet.
    std::vector<Packet> readPackets(std::size_t count, std::chrono::milliseconds timeout, bool& malformed);

private:
    int listenFd_ = -1;
    int fd_ = -1;
    std::uint16_t port_ = 0;
};
