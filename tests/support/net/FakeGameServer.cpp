/*
 * Runs a TCP server on loopback in a thread of its own, while the test's thread sends bytes and
 * waits for results. The server thread polls the sockets, accepts connections, gathers their
 * bytes, cuts them into packets and wakes waiters through `changed_`. `mutex_` guards the
 * connection list, the packet list and the stop flag, which both threads use. Connections stay in
 * the list until destruction, and sends and closes act on the last one.
 */
#include "support/net/FakeGameServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {
constexpr std::size_t kHeaderSize = 6;
constexpr int kPollMs = 20;

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in address;
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

std::uint16_t boundPort(int fd) {
    sockaddr_in address;
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// send may take only part of the bytes, so the loop goes on from where it stopped. MSG_NOSIGNAL
// turns a write to a closed peer into a false result instead of a SIGPIPE that would end the
// process.
bool writeAll(int fd, const std::uint8_t* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::send(fd, bytes, length, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        length -= std::size_t(n);
    }
    return true;
}
}  // namespace

FakeGameServer::Body& FakeGameServer::Body::u8(std::uint8_t v) {
    bytes_.push_back(v);
    return *this;
}

FakeGameServer::Body& FakeGameServer::Body::u16(std::uint16_t v) {
    bytes_.push_back(std::uint8_t(v >> 8));
    bytes_.push_back(std::uint8_t(v));
    return *this;
}

FakeGameServer::Body& FakeGameServer::Body::u32(std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes_.push_back(std::uint8_t(v >> shift));
    return *this;
}

FakeGameServer::Body& FakeGameServer::Body::h32(std::uint32_t v) {
    for (int shift = 0; shift <= 24; shift += 8) bytes_.push_back(std::uint8_t(v >> shift));
    return *this;
}

FakeGameServer::Body& FakeGameServer::Body::text(const std::string& s) {
    u32(std::uint32_t(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    return *this;
}

FakeGameServer::FakeGameServer(std::chrono::milliseconds lifetime) {
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(0);
    if (listenFd_ >= 0 &&
        bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        listen(listenFd_, 8) == 0) {
        // The port is read before the thread starts. When a step fails it stays 0 and no thread
        // runs, which the destructor allows for with joinable().
        port_ = boundPort(listenFd_);
        thread_ = std::thread(&FakeGameServer::serve, this, Clock::now() + lifetime);
    }
}

FakeGameServer::~FakeGameServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    // Ends the server's wait on its sockets at once rather than at its next poll.
    if (listenFd_ >= 0) ::shutdown(listenFd_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    // The thread has been joined by now, so no poll or read can still be using these descriptors.
    for (Connection& connection : connections_) {
        if (connection.fd >= 0) ::close(connection.fd);
    }
    if (listenFd_ >= 0) ::close(listenFd_);
}

void FakeGameServer::serve(Clock::time_point deadline) {
    while (Clock::now() < deadline) {
        std::vector<pollfd> fds;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return;
            fds.push_back({listenFd_, POLLIN, 0});
            for (const Connection& connection : connections_) {
                // A peer that has closed stays readable, so polling it again would make the loop
                // spin.
                if (connection.fd >= 0 && !connection.peerClosed) {
                    fds.push_back({connection.fd, POLLIN, 0});
                }
            }
        }
        if (poll(fds.data(), fds.size(), kPollMs) <= 0) continue;
        // acceptOne locks mutex_ itself, so it has to run before the lock below. A connection it
        // adds is first polled in the next round.
        if (fds[0].revents & POLLIN) acceptOne();
        std::lock_guard<std::mutex> lock(mutex_);
        for (std::size_t i = 1; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            for (Connection& connection : connections_) {
                // Looked up again by descriptor, since the test may have closed the connection
                // during the poll; its fd is then -1 and does not match.
                if (connection.fd == fds[i].fd) readFrom(connection);
            }
        }
    }
}

void FakeGameServer::acceptOne() {
    const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::lock_guard<std::mutex> lock(mutex_);
    Connection connection;
    connection.fd = fd;
    connection.number = int(connections_.size()) + 1;
    connections_.push_back(connection);
    changed_.notify_all();
}

// Called with mutex_ held, so the read must not block: with MSG_DONTWAIT an empty socket gives
// EAGAIN, which leaves the connection open.
void FakeGameServer::readFrom(Connection& connection) {
    std::uint8_t bytes[4096];
    const ssize_t n = recv(connection.fd, bytes, sizeof bytes, MSG_DONTWAIT);
    if (n > 0) {
        connection.pending.insert(connection.pending.end(), bytes, bytes + n);
        cutPackets(connection);
    } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        connection.peerClosed = true;
    }
    changed_.notify_all();
}

// The bytes A0 01 00 03 03 E9 announce a 3-byte body for id 1001, so nothing is cut until 9 bytes
// are there. A partial packet stays in `pending` for the next read, and one read may yield several
// packets. Needs mutex_ held, as it appends to the shared packet list.
void FakeGameServer::cutPackets(Connection& connection) {
    std::vector<std::uint8_t>& in = connection.pending;
    while (in.size() >= kHeaderSize) {
        const std::size_t bodyLength = (std::size_t(in[2]) << 8) | in[3];
        if (in.size() < kHeaderSize + bodyLength) return;
        Packet packet;
        packet.flag = in[0];
        packet.check = in[1];
        packet.msgId = std::uint16_t((in[4] << 8) | in[5]);
        packet.body.assign(in.begin() + kHeaderSize, in.begin() + kHeaderSize + bodyLength);
        packet.connection = connection.number;
        packets_.push_back(std::move(packet));
        in.erase(in.begin(), in.begin() + kHeaderSize + bodyLength);
    }
}

std::vector<std::uint8_t> FakeGameServer::frame(std::uint16_t msgId,
                                                const std::vector<std::uint8_t>& body) {
    // For id 1001 and a 3-byte body this is 1001 & 3 & 0x1F = 1.
    return frame(msgId, body, std::uint8_t(msgId & body.size() & 0x1F));
}

std::vector<std::uint8_t> FakeGameServer::frame(std::uint16_t msgId,
                                                const std::vector<std::uint8_t>& body,
                                                std::uint8_t check) {
    std::vector<std::uint8_t> packet = {0xA0, check, std::uint8_t(body.size() >> 8),
                                        std::uint8_t(body.size()), std::uint8_t(msgId >> 8),
                                        std::uint8_t(msgId)};
    packet.insert(packet.end(), body.begin(), body.end());
    return packet;
}

std::vector<std::uint8_t> FakeGameServer::merge(
    const std::vector<std::vector<std::uint8_t>>& packets) {
    std::vector<std::uint8_t> all;
    for (const auto& packet : packets) all.insert(all.end(), packet.begin(), packet.end());
    return all;
}

// Gives -1 when nothing has connected or the latest connection was closed abortively. The lock is
// dropped on return, so a write that blocks does not stop the server thread from reading.
int FakeGameServer::latestFd() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connections_.empty() ? -1 : connections_.back().fd;
}

bool FakeGameServer::send(const std::vector<std::uint8_t>& bytes) {
    const int fd = latestFd();
    return fd >= 0 && writeAll(fd, bytes.data(), bytes.size());
}

bool FakeGameServer::sendInPieces(const std::vector<std::uint8_t>& bytes, std::size_t pieceSize,
                                  std::chrono::milliseconds pause) {
    const int fd = latestFd();
    if (fd < 0 || pieceSize == 0) return false;
    for (std::size_t at = 0; at < bytes.size(); at += pieceSize) {
        // The last piece may be shorter: 10 bytes in pieces of 4 go out as 4, 4 and 2.
        const std::size_t n = std::min(pieceSize, bytes.size() - at);
        if (!writeAll(fd, bytes.data() + at, n)) return false;
        std::this_thread::sleep_for(pause);
    }
    return true;
}

bool FakeGameServer::sendCut(const std::vector<std::uint8_t>& bytes, std::size_t keep) {
    const int fd = latestFd();
    if (fd < 0 || !writeAll(fd, bytes.data(), std::min(keep, bytes.size()))) return false;
    closeGracefully();
    return true;
}

// Shuts only the sending side: the client reads an end of stream, while the server thread can
// still receive what it sends.
void FakeGameServer::closeGracefully() {
    const int fd = latestFd();
    if (fd >= 0) ::shutdown(fd, SHUT_WR);
}

void FakeGameServer::closeAbortively() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (connections_.empty() || connections_.back().fd < 0) return;
    Connection& connection = connections_.back();
    // Linger on with a zero timeout makes close drop unsent data and send a reset instead of the
    // normal end.
    const linger abortive = {1, 0};
    setsockopt(connection.fd, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    ::close(connection.fd);
    // Keeps later sends, the poll list and the destructor off a descriptor number the system may
    // reuse.
    connection.fd = -1;
    connection.peerClosed = true;
}

// The predicate runs with mutex_ held, so it reads the lists directly; calling packets() or
// connectionCount() from it would lock the mutex twice. It is checked before waiting and again at
// the timeout, so an event that came earlier still counts.
template <class Predicate>
bool FakeGameServer::waitUntil(std::chrono::milliseconds timeout, Predicate predicate) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return predicate(); });
}

bool FakeGameServer::waitForConnections(int count, std::chrono::milliseconds timeout) {
    return waitUntil(timeout, [&] { return int(connections_.size()) >= count; });
}

bool FakeGameServer::waitForPackets(std::size_t count, std::chrono::milliseconds timeout) {
    return waitUntil(timeout, [&] { return packets_.size() >= count; });
}

bool FakeGameServer::waitForPeerClose(std::chrono::milliseconds timeout) {
    return waitUntil(timeout, [&] { return !connections_.empty() && connections_.back().peerClosed; });
}

std::vector<FakeGameServer::Packet> FakeGameServer::packets() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return packets_;
}

// Closed connections count too, as their entries stay in the list.
int FakeGameServer::connectionCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return int(connections_.size());
}

std::uint16_t FakeGameServer::unusedPort() {
    // Bind without listening: the port is ours, and connections to it are refused.
    static int holder = -1;
    // The socket stays open between calls, so later calls report the same port.
    if (holder < 0) {
        holder = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in address = loopback(0);
        bind(holder, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    return boundPort(holder);
}
