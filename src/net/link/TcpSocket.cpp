#include "net/link/TcpSocket.h"

#include <poll.h>

#include <algorithm>

int TcpSocket::connect(const std::string& host, std::uint16_t port) {
    close();
    // Bytes left from an earlier connection would misframe the new one.
    clearRecvBuffer();
    stream_ = CSockReadStream::openStream(host + ":" + std::to_string(port));
    return stream_->getStatus() != CSockReadStream::kFailed ? 1 : 0;
}

int TcpSocket::recv() {
    if (!stream_) return 1;
    if (recvBuffer_.size() > kRecvBufferCap) return stream_->hasHungUp() ? 1 : 0;
    const std::size_t available = stream_->getSize();
    if (stream_->getStatus() == CSockReadStream::kReadError) return 1;
    const std::size_t chunk = std::min(available, kReadChunk);
    // A closed peer ends the link once everything it sent has been taken in; treating its end of
    // stream as "no data" would keep a dead link looking connected and lose every later message.
    if (chunk == 0) return stream_->isPeerClosed() ? 1 : 0;
    std::uint8_t bytes[kReadChunk];
    if (stream_->readBlock(bytes, chunk)) recvBuffer_.Write(bytes, chunk);
    return 0;
}

bool TcpSocket::queue(const std::uint8_t* packet, std::size_t length) {
    if (unsentBytes() + length > kSendBacklogCap) return false;
    unsent_.insert(unsent_.end(), packet, packet + length);
    return true;
}

int TcpSocket::flush() {
    if (unsentBytes() == 0) return 0;
    CSockWriteStream* out = stream_ ? stream_->sockWriteStream() : nullptr;
    if (out == nullptr) return 1;
    const ssize_t written = out->writeSome(unsent_.data() + unsentFrom_, unsentBytes());
    if (written < 0) return 1;
    unsentFrom_ += std::size_t(written);
    if (unsentFrom_ == unsent_.size()) {
        unsent_.clear();
        unsentFrom_ = 0;
    } else if (unsentFrom_ >= kSendBacklogCap / 2) {
        // Drop the written front now and then rather than on every partial write.
        unsent_.erase(unsent_.begin(), unsent_.begin() + std::ptrdiff_t(unsentFrom_));
        unsentFrom_ = 0;
    }
    return 0;
}

int TcpSocket::descriptor() const { return stream_ ? stream_->descriptor() : CSockReadStream::kInvalidSocket; }

short TcpSocket::awaitedEvents() const {
    short events = 0;
    if (stream_ && !stream_->isPeerClosed() && recvBuffer_.size() <= kRecvBufferCap) events |= POLLIN | POLLRDHUP;
    if (unsentBytes() > 0) events |= POLLOUT;
    return events;
}

void TcpSocket::close() {
    stream_.reset();
    unsent_.clear();
    unsentFrom_ = 0;
}

void TcpSocket::shutdown() { close(); }

void TcpSocket::clearRecvBuffer() {
    std::uint8_t sink[kReadChunk];
    while (recvBuffer_.Read(sink, sizeof sink) > 0) {
    }
}
