#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "base/Singleton.h"
#include "net/link/LinkWake.h"
#include "net/thread/Mutex.h"

// The only exchange between the network thread and the main thread: four queues, each behind
// its own lock, the count of requests still waiting for their replies, and the wake that tells
// the network thread of a handover. Consumers take a whole queue at once and work on it without
// the lock.
class MsgPool : public Singleton<MsgPool> {
    friend class Singleton<MsgPool>;

public:
    using Packet = std::vector<std::uint8_t>;  // one whole packet, header and body

    ~MsgPool() override;

    // Network thread. A packet that answers a sent request ends that request's background work
    // once it is in the queue.
    void pushPacket(Packet packet);
    std::deque<Packet> takePackets();
    // Main thread: a whole packet for the network thread to write. A request the server answers
    // (a sent message whose id + 1 is a handled reply) is background work until its reply is
    // pushed or the link ends, so the virtual clock waits for the server.
    void pushSend(Packet packet);
    std::deque<Packet> takeSends();
    // Main thread. A command is background work until the network thread has carried it out
    // (and pushed the event a connection attempt ends in): it calls commandDone() for each taken.
    void pushCommand(std::uint8_t command);
    std::deque<std::uint8_t> takeCommands();
    static void commandDone();
    void pushEvent(std::uint8_t event);  // network thread
    std::deque<std::uint8_t> takeEvents();
    // Network thread: the link ended or a new one starts, and no reply awaited so far will come.
    void dropAwaitedReplies();
    std::size_t awaitedReplyCount() const;
    // The reply id a sent message waits for; 0 when none is expected.
    static std::uint16_t awaitedReply(std::uint16_t msgId);
    // Signalled by every command and packet handed to the network thread.
    LinkWake& wake() { return wake_; }

private:
    MsgPool() = default;

    std::deque<Packet> packetQueue_;
    std::deque<Packet> sendQueue_;
    std::deque<std::uint8_t> commandQueue_;
    std::deque<std::uint8_t> eventQueue_;
    std::map<std::uint16_t, std::size_t> awaitedReplies_;  // reply id -> requests waiting for it
    FastMutex packetLock_;
    FastMutex sendLock_;
    FastMutex commandLock_;
    FastMutex eventLock_;
    mutable FastMutex awaitLock_;
    LinkWake wake_;
};
