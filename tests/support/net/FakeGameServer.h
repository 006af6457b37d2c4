#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A game server on 127.0.0.1 for tests: listens on an ephemeral port, accepts any number of
// connections, cuts what the client sends into packets with its own framing code, and lets the
// test reply with whole, merged, split or cut packets and close politely or abortively. It stops
// by itself after `lifetime` and in its destructor.
class FakeGameServer {
public:
    struct Packet {
        std::uint8_t flag = 0;
        std::uint8_t check = 0;
        std::uint16_t msgId = 0;
        std::vector<std::uint8_t> body;
        int connection = 0;  // 1 for the first accepted connection
    };

    // Builds packet bodies field by field in the protocol's byte order.
    class Body {
    public:
        Body& u8(std::uint8_t v);
        Body& u16(std::uint16_t v);
        Body& u32(std::uint32_t v);
        Body& i32(std::int32_t v) { return u32(std::uint32_t(v)); }
        Body& h32(std::uint32_t v);  // the host32 fields: little-endian, not swapped
        Body& text(const std::string& s);  // uint32 byte count, then the bytes
        const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    private:
        std::vector<std::uint8_t> bytes_;
    };

    using Clock = std::chrono::steady_clock;

    explicit FakeGameServer(std::chrono::milliseconds lifetime = std::chrono::seconds(30));
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    std::uint16_t port() const { return port_; }
    static std::string host() { return "127.0.0.1"; }

    // A whole packet: flag 0xA0, the check byte (msgId & length & 0x1F unless given), length, id.
    static std::vector<std::uint8_t> frame(std::uint16_t msgId, const std::vector<std::uint8_t>& body);
    static std::vector<std::uint8_t> frame(std::uint16_t msgId, const std::vector<std::uint8_t>& body,
                                           std::uint8_t check);
    static std::vector<std::uint8_t> merge(const std::vector<std::vector<std::uint8_t>>& packets);

    // Writes to the latest connection: in one write, or in pieces with a pause between them.
    bool send(const std::vector<std::uint8_t>& bytes);
    bool sendInPieces(const std::vector<std::uint8_t>& bytes, std::size_t pieceSize,
                      std::chrono::milliseconds pause);
    // Sends the first `keep` bytes of the packet, then closes the connection.
    bool sendCut(const std::vector<std::uint8_t>& bytes, std::size_t keep);
    void closeGracefully();
    void closeAbortively();  // the peer sees a reset

    // Bounded waits; false when the time ran out.
    bool waitForConnections(int count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    bool waitForPackets(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    bool waitForPeerClose(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    std::vector<Packet> packets() const;
    int connectionCount() const;

    // A loopback port on which nothing listens (connections are refused).
    static std::uint16_t unusedPort();

private:
    struct Connection {
        int fd = -1;
        int number = 0;
        std::vector<std::uint8_t> pending;  // received bytes not yet cut into packets
        bool peerClosed = false;
    };

    void serve(Clock::time_point deadline);
    void acceptOne();
    void readFrom(Connection& connection);
    void cutPackets(Connection& connection);
    int latestFd() const;
    template <class Predicate>
    bool waitUntil(std::chrono::milliseconds timeout, Predicate predicate);

    int listenFd_ = -1;
    std::uint16_t port_ = 0;
    bool stopping_ = false;
    std::vector<Connection> connections_;
    std::vector<Packet> packets_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
};
