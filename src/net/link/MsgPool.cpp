#include "net/link/MsgPool.h"

#include <utility>

#include "engine/core/BackgroundWork.h"
#include "net/thread/ScopedLock.h"

namespace {
template <class T>
std::deque<T> takeAll(std::deque<T>& queue, FastMutex& lock) {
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
}  // namespace

MsgPool::~MsgPool() {
    takeAll(packetQueue_, packetLock_);
    takeAll(sendQueue_, sendLock_);
    // Commands the network thread never took will not be answered.
    for (std::size_t i = takeAll(commandQueue_, commandLock_).size(); i > 0; --i) engine::BackgroundWork::getInstance().end();
    takeAll(eventQueue_, eventLock_);
}

void MsgPool::pushPacket(Packet packet) { append(packetQueue_, packetLock_, std::move(packet)); }

std::deque<MsgPool::Packet> MsgPool::takePackets() { return takeAll(packetQueue_, packetLock_); }

void MsgPool::pushSend(Packet packet) { append(sendQueue_, sendLock_, std::move(packet)); }

std::deque<MsgPool::Packet> MsgPool::takeSends() { return takeAll(sendQueue_, sendLock_); }

void MsgPool::pushCommand(std::uint8_t command) {
    engine::BackgroundWork::getInstance().begin();
    append(commandQueue_, commandLock_, command);
}

std::deque<std::uint8_t> MsgPool::takeCommands() { return takeAll(commandQueue_, commandLock_); }

void MsgPool::commandDone() { engine::BackgroundWork::getInstance().end(); }

void MsgPool::pushEvent(std::uint8_t event) { append(eventQueue_, eventLock_, event); }

std::deque<std::uint8_t> MsgPool::takeEvents() { return takeAll(eventQueue_, eventLock_); }
