#pragma once

#include <cstddef>
#include <cstdint>

// A byte queue made of 4096-byte nodes (a 16-byte header and 4080 payload bytes). Up to five
// spent nodes are kept for reuse, so a steady stream of packets allocates nothing.
class Buffer {
public:
    static constexpr std::size_t kNodeSize = 4080;
    static constexpr std::size_t kMaxFreeNodes = 5;

    Buffer() = default;
    ~Buffer();
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    void Write(const void* bytes, std::size_t length);
    // Copies and consumes up to `length` bytes; the number copied.
    std::size_t Read(void* destination, std::size_t length);
    // The first `length` bytes made contiguous, not consumed; null when fewer are buffered or
    // they cannot be made contiguous (more than one node's payload).
    const std::uint8_t* Pull(std::size_t length);

    std::size_t size() const { return size_; }
    std::size_t freeCount() const { return freeCount_; }

private:
    struct Node {
        Node* next;
        std::uint32_t readOffset;  // bytes already consumed from the start of the payload
        std::uint32_t unread;
        std::uint8_t payload[kNodeSize];

        std::size_t freeBytes() const { return kNodeSize - readOffset - unread; }
    };
    static_assert(sizeof(Node) == 16 + kNodeSize, "a node is one 4096-byte allocation");

    Node* AllocNode();
    void DeallocNode(Node* node);
    void ReadAllocNode(std::size_t length);
    void popHead();
    static void releaseList(Node* head);

    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    Node* freeList_ = nullptr;
    std::size_t freeCount_ = 0;
    std::size_t size_ = 0;
};

// The total length of the first packet when all its bytes are buffered, else 0.
std::uint32_t BreakPacket(Buffer& buffer);
