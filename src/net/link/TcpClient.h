#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "net/link/TcpSocket.h"
#include "net/thread/Runnable.h"

class MsgPool;

// The network thread's loop: takes the main thread's commands, connects, reads, and hands every
// whole packet and every link event to the main thread through the pool.
class TcpClient : public Runnable {
public:
    static constexpr long kPollMs = 200;

    TcpClient(const std::string& host, std::uint16_t port, MsgPool& pool);
    ~TcpClient() override = default;

    void run() override;  // passes every 200 ms while active
    // One pass of the loop: commands, then a read and at most one packet handed over.
    void runOnce();

    void procMsgEvent();
    int connect();  // 1 or 0
    void onConn(std::uint8_t event);
    int send(const std::uint8_t* packet, std::size_t length);  // main thread
    void close();

    bool isConnected() const { return connected_ != 0; }
    void setActive(bool active) { active_.store(active); }
    bool getActive() const { return active_.load(); }

    TcpSocket& socket() { return socket_; }

private:
    void receive();

    std::string host_;
    std::uint16_t port_;
    MsgPool& pool_;
    TcpSocket socket_;
    std::uint8_t connected_ = 0;  // network thread only
    std::atomic<bool> active_{true};  // cleared by the main thread at shutdown
};
