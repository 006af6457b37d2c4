#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "net/link/LinkSettings.h"
#include "net/link/TcpSocket.h"
#include "net/thread/Runnable.h"

class MsgPool;

// The network thread's loop: takes the main thread's commands and packets, connects, writes,
// reads, and hands every whole packet and every link event to the main thread through the pool.
//
// Who touches what: the network thread alone owns this object, its socket, the receive buffer and
// the unwritten bytes (no lock needed). The main thread owns ClientBase: the status and the packets
// waiting for a connection. They meet only in MsgPool's four queues, each behind its own lock and
// never two locks at once: commands and packets to write go one way, link events and received
// packets the other. `active` is the one exception, an atomic cleared by the main thread at exit.
// The settings are copied in before the thread starts and only read afterwards.
class TcpClient : public Runnable {
public:
    TcpClient(const std::string& host, std::uint16_t port, MsgPool& pool, const LinkSettings& settings = {});
    ~TcpClient() override = default;

    void run() override;  // passes while active, a pause between two
    // One pass of the loop: commands, then writes, then a read and at most one packet handed over.
    void runOnce();

    void procMsgEvent();
    int connect();  // 1 or 0
    void onConn(std::uint8_t event);
    void close();

    bool isConnected() const { return connected_ != 0; }
    // Cleared by the main thread at shutdown; the pause ends at once.
    void setActive(bool active);
    bool getActive() const { return active_.load(); }

    TcpSocket& socket() { return socket_; }

private:
    using Clock = std::chrono::steady_clock;

    // pollMs, or less with wakeOnActivity.
    void pause();
    bool writeQueued();
    bool receive();
    // The link has failed: what arrived whole is still handed over, then the socket is closed and
    // the main thread told.
    void endLink();
    void handOver(std::uint32_t length);

    std::string host_;
    std::uint16_t port_;
    MsgPool& pool_;
    const LinkSettings settings_;
    TcpSocket socket_;
    std::uint8_t connected_ = 0;
    // Since when the buffered bytes have not made a whole packet; unset while they do or none wait.
    Clock::time_point stalledSince_;
    bool stalled_ = false;
    std::atomic<bool> active_{true};  // cleared by the main thread at shutdown
};
