#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "base/Singleton.h"
#include "net/thread/Mutex.h"

// The only exchange between the network thread and the main thread: four queues, each behind
// its own lock. Consumers take a whole queue at once and work on it without the lock.
class MsgPool : public Singleton<MsgPool> {
    friend class Singleton<MsgPool>;

public:
    using Packet = std::vector<std::uint8_t>;  // one whole packet, header and body

    ~MsgPool() override;

    void pushPacket(Packet packet);  // network thread
    std::deque<Packet> takePackets();
    void pushSend(Packet packet);  // main thread: a whole packet for the network thread to write
    std::deque<Packet> takeSends();
    // Main thread. A command is background work until the network thread has carried it out
    // (and pushed the event a connection attempt ends in): it calls commandDone() for each taken.
    void pushCommand(std::uint8_t command);
    std::deque<std::uint8_t> takeCommands();
    static void commandDone();
    void pushEvent(std::uint8_t event);  // network thread
    std::deque<std::uint8_t> takeEvents();

private:
    MsgPool() = default;

    std::deque<Packet> packetQueue_;
    std::deque<Packet> sendQueue_;
    std::deque<std::uint8_t> commandQueue_;
    std::deque<std::uint8_t> eventQueue_;
    FastMutex packetLock_;
    FastMutex sendLock_;
    FastMutex commandLock_;
    FastMutex eventLock_;
};
