/*
 * Passes packets, commands and events between two threads through locked queues, and keeps the
 * background-work count in step with them. pushCommand and pushSend begin work; commandDone, a
 * matching pushPacket or dropAwaitedReplies ends it, and the destructor settles what is left.
 * Which sends count as requests comes from the message catalogue. No two of the pool's locks are
 * held at once, so their order cannot deadlock.
 */
#include "net/link/MsgPool.h"

#include <utility>

#include "engine/core/BackgroundWork.h"
#include "net/proto/SNetHeader.h"
#include "net/thread/ScopedLock.h"

namespace {
template <class T>
std::deque<T> takeAll(std::deque<T>& queue, FastMutex& lock) {
    // The swap leaves the shared queue empty and holds the lock only briefly, however many items
    // are waiting.
    std::deque<T> taken;
    ScopedLock<FastMutex> guard(lock);
    taken.swap(queue);
    return taken;
}

template <class T>
void append(std::deque<T>& queue, FastMutex& lock, T item) {
    ScopedLock<FastMutex> guard(lock);
    queue.push_back(std::move(item));
}

enum class Direction { SENT, HANDLED, IDLE };

struct Message {
    std::uint16_t id;
    Direction direction;
};

constexpr Message kMessages[] = {
#define BS_MESSAGE(id, record, direction) {id, Direction::direction},
#include "net/records/MessageCatalogue.def"
#undef BS_MESSAGE
};

bool isHandled(std::uint16_t msgId) {
    for (const Message& message : kMessages) {
        if (message.id == msgId) return message.direction == Direction::HANDLED;
    }
    return false;
}

std::uint16_t msgIdOf(const MsgPool::Packet& packet) {
    // A packet too short for a header gives 0, which is never a key in awaitedReplies_, so it
    // settles no request.
    return packet.size() < std::size_t(SNetHeader::kSize) ? 0 : SNetHeader::read(packet.data()).msgId;
}
}  // namespace

std::uint16_t MsgPool::awaitedReply(std::uint16_t msgId) {
    for (const Message& message : kMessages) {
        if (message.id == msgId) {
            const std::uint16_t reply = std::uint16_t(msgId + 1);
            // If 100 is SENT and 101 is HANDLED, 100 awaits 101. For 65535 the sum wraps to 0,
            // which already means no reply.
            return message.direction == Direction::SENT && isHandled(reply) ? reply : 0;
        }
    }
    return 0;
}

MsgPool::~MsgPool() {
    takeAll(packetQueue_, packetLock_);
    takeAll(sendQueue_, sendLock_);
    // Commands the network thread never took will not be answered.
    for (std::size_t i = takeAll(commandQueue_, commandLock_).size(); i > 0; --i) engine::BackgroundWork::getInstance().end();
    takeAll(eventQueue_, eventLock_);
    dropAwaitedReplies();
}

void MsgPool::pushPacket(Packet packet) {
    const std::uint16_t msgId = msgIdOf(packet);
    append(packetQueue_, packetLock_, std::move(packet));
    ScopedLock<FastMutex> guard(awaitLock_);
    const auto awaited = awaitedReplies_.find(msgId);
    if (awaited == awaitedReplies_.end()) return;
    // Requests awaiting the same id share one entry: with two waiting, the first reply leaves 1
    // and the second erases it. A further packet with that id finds no entry and ends nothing.
    if (--awaited->second == 0) awaitedReplies_.erase(awaited);
    engine::BackgroundWork::getInstance().end();
}

std::deque<MsgPool::Packet> MsgPool::takePackets() { return takeAll(packetQueue_, packetLock_); }

void MsgPool::pushSend(Packet packet) {
    if (const std::uint16_t reply = awaitedReply(msgIdOf(packet))) {
        // Counted before the packet is queued; otherwise the reply could be pushed before there
        // was an entry to match, and this work would stay open.
        engine::BackgroundWork::getInstance().begin();
        ScopedLock<FastMutex> guard(awaitLock_);
        ++awaitedReplies_[reply];
    }
    append(sendQueue_, sendLock_, std::move(packet));
    wake_.signal();
}

std::deque<MsgPool::Packet> MsgPool::takeSends() { return takeAll(sendQueue_, sendLock_); }

void MsgPool::pushCommand(std::uint8_t command) {
    // Begun before the command is visible to the network thread, so commandDone cannot run ahead
    // of it.
    engine::BackgroundWork::getInstance().begin();
    append(commandQueue_, commandLock_, command);
    wake_.signal();
}

std::deque<std::uint8_t> MsgPool::takeCommands() { return takeAll(commandQueue_, commandLock_); }

void MsgPool::commandDone() { engine::BackgroundWork::getInstance().end(); }

void MsgPool::pushEvent(std::uint8_t event) { append(eventQueue_, eventLock_, event); }

std::deque<std::uint8_t> MsgPool::takeEvents() { return takeAll(eventQueue_, eventLock_); }

void MsgPool::dropAwaitedReplies() {
    ScopedLock<FastMutex> guard(awaitLock_);
    for (const auto& [reply, count] : awaitedReplies_) {
        // One end for each begin made in pushSend: an entry with count 3 ends three.
        for (std::size_t i = 0; i < count; ++i) engine::BackgroundWork::getInstance().end();
    }
    awaitedReplies_.clear();
}

std::size_t MsgPool::awaitedReplyCount() const {
    ScopedLock<FastMutex> guard(awaitLock_);
    std::size_t count = 0;
    for (const auto& [reply, waiting] : awaitedReplies_) count += waiting;
    return count;
}
