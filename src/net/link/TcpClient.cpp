/*
 * Runs the link as repeated passes: runOnce() carries out the queued commands, then writes, then
 * reads, and a failed write or read goes to endLink(). connected_ gates everything after the
 * commands, so connect() must succeed before any traffic moves. Results leave through the pool, as
 * packets from handOver() and events from onConn(). pause() spaces the passes, by a fixed sleep or
 * by a poll on the pool's wake descriptor and the socket.
 */
#include "net/link/TcpClient.h"

#include <poll.h>

#include "net/link/ConnectStatus.h"
#include "net/link/Framing.h"
#include "net/link/MsgPool.h"
#include "net/thread/Thread.h"

TcpClient::TcpClient(const std::string& host, std::uint16_t port, MsgPool& pool, const LinkSettings& settings)
    : host_(host), port_(port), pool_(pool), settings_(settings) {}

void TcpClient::run() {
    while (getActive()) {
        runOnce();
        // Checked again so that a stop during the pass skips the last pause.
        if (!getActive()) break;
        pause();
    }
}

void TcpClient::setActive(bool active) {
    active_.store(active);
    if (!active) pool_.wake().signal();
}

void TcpClient::pause() {
    if (!settings_.wakeOnActivity) {
        Thread::sleep(settings_.pollMs);
        return;
    }
    // A pass hands over one packet: the next one already buffered needs no wait.
    if (connected_ && checkFrame(socket_.recvBuffer()).state == Frame::Whole) return;
    // poll() ignores an entry with a negative descriptor, so the second one stays idle unless the
    // socket has something to wait for.
    pollfd waits[2] = {{pool_.wake().descriptor(), POLLIN, 0}, {-1, 0, 0}};
    if (connected_ && socket_.awaitedEvents() != 0) waits[1] = {socket_.descriptor(), socket_.awaitedEvents(), 0};
    // A wait cut short by a signal is one pass early, which does no harm.
    ::poll(waits, 2, int(settings_.pollMs));
    // Consumed before the next pass takes the commands, so a command queued in between is still
    // picked up by that pass.
    pool_.wake().consume();
}

void TcpClient::runOnce() {
    procMsgEvent();
    if (!connected_) return;
    if (!writeQueued() || !receive()) endLink();
}

void TcpClient::procMsgEvent() {
    for (const std::uint8_t command : pool_.takeCommands()) {
        switch (NetCommand(command)) {
            case NetCommand::Start:
                // Unlike Connect, this replaces a live link: TcpSocket::connect() closes the old
                // stream first.
                connect();
                break;
            case NetCommand::Connect:
                if (!connected_) connect();
                break;
            case NetCommand::Close:
                // A requested close pushes no link event, unlike endLink().
                socket_.shutdown();
                connected_ = 0;
                pool_.dropAwaitedReplies();
                break;
        }
        MsgPool::commandDone();
    }
}

bool TcpClient::writeQueued() {
    for (const MsgPool::Packet& packet : pool_.takeSends()) {
        if (!socket_.queue(packet.data(), packet.size())) return false;
    }
    return socket_.flush() == 0;
}

bool TcpClient::receive() {
    if (socket_.recv() != 0) return false;
    Buffer& buffer = socket_.recvBuffer();
    const Frame frame = checkFrame(buffer);
    if (frame.state == Frame::Bad) return false;
    if (frame.state == Frame::Whole) {
        handOver(frame.length);
        stalled_ = false;
        return true;
    }
    if (buffer.size() == 0) {
        stalled_ = false;
        return true;
    }
    const Clock::time_point now = Clock::now();
    if (!stalled_) {
        stalled_ = true;
        stalledSince_ = now;
    }
    // More bytes do not restart the clock; a whole packet or an empty buffer clears it. With a
    // limit of 5000 ms, a packet first seen incomplete at 1000 ms ends the link if it is still
    // incomplete at 6000 ms.
    return now - stalledSince_ < std::chrono::milliseconds(settings_.bodyTimeoutMs);
}

void TcpClient::handOver(std::uint32_t length) {
    MsgPool::Packet packet(length);
    socket_.recvBuffer().Read(packet.data(), length);
    pool_.pushPacket(std::move(packet));
}

void TcpClient::endLink() {
    for (Frame frame = checkFrame(socket_.recvBuffer()); frame.state == Frame::Whole;
         frame = checkFrame(socket_.recvBuffer())) {
        handOver(frame.length);
    }
    close();
    pool_.dropAwaitedReplies();
    onConn(std::uint8_t(ConnectStatus::Disconnected));
}

int TcpClient::connect() {
    // What the main thread handed over for an earlier connection does not belong on this one.
    pool_.takeSends();
    pool_.dropAwaitedReplies();
    stalled_ = false;
    if (socket_.connect(host_, port_) == 0) {
        socket_.close();
        connected_ = 0;
        onConn(std::uint8_t(ConnectStatus::ConnectFailed));
        return 0;
    }
    connected_ = 1;
    onConn(std::uint8_t(ConnectStatus::Connected));
    return 1;
}

void TcpClient::onConn(std::uint8_t event) { pool_.pushEvent(event); }

void TcpClient::close() {
    connected_ = 0;
    socket_.close();
}
