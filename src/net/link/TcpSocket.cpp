#include "net/link/TcpSocket.h"

#include <algorithm>

#include "net/thread/ScopedLock.h"

int TcpSocket::connect(const std::string& host, std::uint16_t port) {
    close();
    // Bytes left from an earlier connection would misframe the new one.
    clearRecvBuffer();
    std::unique_ptr<CSockReadStream> opened =
        CSockReadStream::openStream(host + ":" + std::to_string(port));
    const bool connected = opened->getStatus() != CSockReadStream::kFailed;
    ScopedLock<FastMutex> guard(lock_);
    stream_ = std::move(opened);
    return connected ? 1 : 0;
}

int TcpSocket::recv() {
    ScopedLock<FastMutex> guard(lock_);
    if (!stream_) return 1;
    if (recvBuffer_.size() > kRecvBufferCap) return 0;
    const std::size_t available = stream_->getSize();
    if (stream_->getStatus() == CSockReadStream::kReadError) return 1;
    const std::size_t chunk = std::min(available, kReadChunk);
    // A closed peer ends the link once everything it sent has been taken in and every whole
    // packet of it handed over; treating its end of stream as "no data" would keep a dead link
    // looking connected and lose every later message.
    if (chunk == 0) return stream_->isPeerClosed() && BreakPacket(recvBuffer_) == 0 ? 1 : 0;
    std::uint8_t bytes[kReadChunk];
    if (stream_->readBlock(bytes, chunk)) recvBuffer_.Write(bytes, chunk);
    return 0;
}

int TcpSocket::send(const std::uint8_t* data, std::size_t length) {
    ScopedLock<FastMutex> guard(lock_);
    IWriteStream* out = stream_ ? stream_->getWriteStream() : nullptr;
    if (out == nullptr) return 0;
    return out->writeBlock(data, length) ? 0 : 1;
}

void TcpSocket::close() {
    ScopedLock<FastMutex> guard(lock_);
    stream_.reset();
}

void TcpSocket::shutdown() { close(); }

void TcpSocket::clearRecvBuffer() {
    std::uint8_t sink[kReadChunk];
    while (recvBuffer_.Read(sink, sizeof sink) > 0) {
    }
}
