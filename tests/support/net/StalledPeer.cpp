/*
 * Holds one connection at a time and reads from it only inside calls, so unread data fills the
 * small buffer in between. Bytes gather in `pending_` and leave it as whole packets in `packets_`.
 * There is no thread and no lock; accept has to succeed before the read methods are of use.
 */
#include "support/net/StalledPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
constexpr int kReceiveBuffer = 4096;
constexpr std::size_t kHeaderSize = 6;
}  // namespace

StalledPeer::StalledPeer() {
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Set before listening, so that the accepted connection starts with this small window.
    setsockopt(listenFd_, SOL_SOCKET, SO_RCVBUF, &kReceiveBuffer, sizeof kReceiveBuffer);
    sockaddr_in address;
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(listenFd_, 1) == 0 &&
        getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port_ = ntohs(address.sin_port);
    }
}

StalledPeer::~StalledPeer() {
    if (fd_ >= 0) close(fd_);
    if (listenFd_ >= 0) close(listenFd_);
}

// A timeout returns before anything is cleared, so the previous connection and its packets stay.
// Otherwise all read state starts afresh, so two connections do not mix.
bool StalledPeer::accept(std::chrono::milliseconds timeout) {
    pollfd p = {listenFd_, POLLIN, 0};
    if (poll(&p, 1, int(timeout.count())) <= 0) return false;
    if (fd_ >= 0) close(fd_);
    packets_.clear();
    pending_.clear();
    badPacket_ = false;
    fd_ = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    return fd_ >= 0;
}

bool StalledPeer::readToEnd(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p = {fd_, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        std::uint8_t byte;
        // MSG_PEEK leaves the byte in the stream for readAvailable. A result of 0 means the client
        // has closed and everything before that has been read.
        if (recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0) return true;
        readAvailable();
    }
    return false;
}

void StalledPeer::readAvailable() {
    std::vector<std::uint8_t> bytes(65536);
    for (;;) {
        const ssize_t n = recv(fd_, bytes.data(), bytes.size(), MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending_.insert(pending_.end(), bytes.begin(), bytes.begin() + n);
    }
    std::size_t at = 0;
    // `at` steps over whole packets, and the used bytes are erased once at the end. If 20 bytes
    // hold two 8-byte packets, it stops at 16 and 4 bytes wait for the next read.
    while (pending_.size() - at >= kHeaderSize) {
        const std::size_t bodyLength = (std::size_t(pending_[at + 2]) << 8) | pending_[at + 3];
        if (pending_.size() - at < kHeaderSize + bodyLength) break;
        Packet packet;
        packet.flag = pending_[at];
        packet.check = pending_[at + 1];
        packet.msgId = std::uint16_t((pending_[at + 4] << 8) | pending_[at + 5]);
        packet.body.assign(pending_.begin() + std::ptrdiff_t(at + kHeaderSize),
                           pending_.begin() + std::ptrdiff_t(at + kHeaderSize + bodyLength));
        // A bad packet is still stored, and the mark lasts until a later accept takes a
        // connection.
        if (packet.flag != 0xA0 || packet.check != (packet.msgId & bodyLength & 0x1F)) badPacket_ = true;
        packets_.push_back(std::move(packet));
        at += kHeaderSize + bodyLength;
    }
    pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(at));
}

// A leftover partial packet is no error as long as it begins with the flag byte.
bool StalledPeer::malformed() const {
    return badPacket_ || (pending_.size() >= 1 && pending_[0] != 0xA0);
}
