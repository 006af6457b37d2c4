/*
 * Queues bytes in a linked list of fixed-size nodes: Write fills the tail, Read drains the head,
 * and spent nodes go to a short free list that AllocNode draws on first. Pull copies bytes into a
 * new head node only when they straddle nodes, which lets BreakPacket look at a header in place.
 * Between calls each queued node holds at least one unread byte, and size_ is the sum of their
 * unread counts.
 */
#include "net/link/Buffer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "net/proto/SNetHeader.h"

namespace {
// A node with this little room left is closed, not topped up with a sliver.
constexpr std::size_t kMinNodeRoom = 8;
}  // namespace

Buffer::~Buffer() {
    releaseList(head_);
    releaseList(freeList_);
}

void Buffer::releaseList(Node* head) {
    while (head != nullptr) {
        Node* next = head->next;
        delete head;
        head = next;
    }
}

Buffer::Node* Buffer::AllocNode() {
    Node* node;
    if (freeCount_ > 0) {
        node = freeList_;
        freeList_ = node->next;
        --freeCount_;
    } else {
        node = new Node;
    }
    // A reused node still carries its old link and offsets. The payload is not cleared, since
    // unread bounds what is read from it.
    node->next = nullptr;
    node->readOffset = 0;
    node->unread = 0;
    return node;
}

void Buffer::DeallocNode(Node* node) {
    if (freeCount_ >= kMaxFreeNodes) {
        delete node;
        return;
    }
    node->next = freeList_;
    freeList_ = node;
    ++freeCount_;
}

void Buffer::popHead() {
    Node* node = head_;
    head_ = node->next;
    // Otherwise the next Write would append to a node that is already recycled or deleted.
    if (head_ == nullptr) tail_ = nullptr;
    DeallocNode(node);
}

void Buffer::Write(const void* bytes, std::size_t length) {
    const auto* in = static_cast<const std::uint8_t*>(bytes);
    while (length > 0) {
        // With readOffset 100 and unread 3975 only 5 bytes are free, so a new node is opened.
        // Writing 5000 bytes to an empty buffer puts 4080 in one node and 920 in a second.
        if (tail_ == nullptr || tail_->freeBytes() <= kMinNodeRoom) {
            Node* node = AllocNode();
            if (tail_ == nullptr) {
                head_ = node;
            } else {
                tail_->next = node;
            }
            tail_ = node;
        }
        const std::size_t chunk = std::min(length, tail_->freeBytes());
        std::memcpy(tail_->payload + tail_->readOffset + tail_->unread, in, chunk);
        tail_->unread += std::uint32_t(chunk);
        size_ += chunk;
        in += chunk;
        length -= chunk;
    }
}

std::size_t Buffer::Read(void* destination, std::size_t length) {
    auto* out = static_cast<std::uint8_t*>(destination);
    std::size_t copied = 0;
    while (copied < length && head_ != nullptr) {
        const std::size_t chunk = std::min<std::size_t>(length - copied, head_->unread);
        std::memcpy(out + copied, head_->payload + head_->readOffset, chunk);
        head_->readOffset += std::uint32_t(chunk);
        head_->unread -= std::uint32_t(chunk);
        size_ -= chunk;
        copied += chunk;
        if (head_->unread == 0) popHead();
    }
    return copied;
}

void Buffer::ReadAllocNode(std::size_t length) {
    Node* node = AllocNode();
    // Read lowers size_ although the bytes stay queued, so the total is saved here and restored at
    // the end.
    const std::size_t buffered = size_;
    Read(node->payload, length);
    // Read has consumed the bytes; put them back in front, in one piece.
    node->unread = std::uint32_t(length);
    node->next = head_;
    head_ = node;
    if (tail_ == nullptr) tail_ = node;
    size_ = buffered;
}

const std::uint8_t* Buffer::Pull(std::size_t length) {
    if (length > size_ || length > kNodeSize) return nullptr;
    if (length == 0) return head_ ? head_->payload + head_->readOffset : nullptr;
    // Merging recycles or deletes the nodes it drains, so a pointer from an earlier Pull must not
    // be used afterwards.
    if (head_->unread < length) ReadAllocNode(length);
    return head_->payload + head_->readOffset;
}

std::uint32_t BreakPacket(Buffer& buffer) {
    const std::uint32_t buffered = std::uint32_t(buffer.size());
    if (buffered < std::uint32_t(SNetHeader::kSize)) return 0;
    const std::uint8_t* header = buffer.Pull(SNetHeader::kSize);
    if (header == nullptr) return 0;
    // The body length is big-endian: bytes 0x01 and 0x2C give 300, so the packet needs kSize + 300
    // bytes.
    const std::uint32_t bodyLength = (std::uint32_t(header[2]) << 8) | header[3];
    const std::uint32_t need = SNetHeader::kSize + bodyLength;
    return buffered >= need ? need : 0;
}
