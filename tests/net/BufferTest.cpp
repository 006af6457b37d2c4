/*
 * Checks the receive buffer that turns a byte stream into packets. Bytes are written in pieces of
 * any size, BreakPacket tells the length of the first complete packet or 0, and Read then removes
 * that many bytes. The packet has to be read before the next one can be cut. The tests put packets
 * and headers across the buffer's nodes and compare what comes out with what went in.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "net/link/Buffer.h"
#include "support/net/FakeGameServer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The total includes the 6 header bytes, so it must be at least 6 or the subtraction wraps. The
// body counts up from 1 and repeats after 256 bytes; a lost stretch of 4080 bytes would still
// show, as 4080 is no multiple of 256.
Bytes packetOfLength(std::size_t total, std::uint16_t msgId = 2602) {
    Bytes body(total - 6);
    std::iota(body.begin(), body.end(), std::uint8_t(1));
    return FakeGameServer::frame(msgId, body);
}

// Shrinks the result to what Read delivered, so a short read shows as a shorter vector.
Bytes readAll(Buffer& buffer, std::size_t n) {
    Bytes out(n);
    out.resize(buffer.Read(out.data(), n));
    return out;
}

TEST(BufferTest, NothingIsCutBeforeTheWholePacketIsThere) {
    const Bytes packet = packetOfLength(40);
    Buffer buffer;
    for (std::size_t i = 0; i + 1 < packet.size(); ++i) {
        buffer.Write(&packet[i], 1);
        EXPECT_EQ(BreakPacket(buffer), 0u) << "after " << i + 1 << " bytes";
    }
    buffer.Write(&packet.back(), 1);
    // Cutting only reports the length: the 40 bytes stay buffered until they are read.
    EXPECT_EQ(BreakPacket(buffer), 40u);
    EXPECT_EQ(readAll(buffer, 40), packet);
    EXPECT_EQ(buffer.size(), 0u);
}

// Packets that fill a node exactly, span three nodes, or are the largest the header allows are
// cut whole and byte for byte.
TEST(BufferTest, LargePacketsAcrossNodesAreCutWhole) {
    for (const std::size_t total : {std::size_t(4080), std::size_t(3 * 4080 - 100), std::size_t(6 + 65535)}) {
        Buffer buffer;
        const Bytes first = packetOfLength(total);
        const Bytes second = packetOfLength(50, 3002);
        Bytes stream = first;
        stream.insert(stream.end(), second.begin(), second.end());
        // Pieces of 1000 bytes do not line up with the packets: 4080 + 50 bytes arrive as four
        // full pieces and one of 130, which holds the end of the first packet and all of the
        // second.
        for (std::size_t at = 0; at < stream.size(); at += 1000) {
            buffer.Write(stream.data() + at, std::min<std::size_t>(1000, stream.size() - at));
        }
        ASSERT_EQ(BreakPacket(buffer), total);
        EXPECT_EQ(readAll(buffer, total), first) << total;
        ASSERT_EQ(BreakPacket(buffer), 50u);
        EXPECT_EQ(readAll(buffer, 50), second);
    }
}

TEST(BufferTest, HeaderAcrossANodeBoundaryIsPulledWithoutLoss) {
    Buffer buffer;
    // Fill the first node to 3 bytes short of its end, then write a header across the boundary.
    const Bytes filler(Buffer::kNodeSize - 3, 0x55);
    buffer.Write(filler.data(), filler.size());
    const Bytes packet = packetOfLength(20);
    buffer.Write(packet.data(), packet.size());
    EXPECT_EQ(readAll(buffer, filler.size()), filler);
    // The header lies 3 bytes in each node, yet Pull must give one contiguous run of 6. It
    // consumes nothing, so the size below is still the whole packet.
    const std::uint8_t* header = buffer.Pull(6);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(Bytes(header, header + 6), Bytes(packet.begin(), packet.begin() + 6));
    EXPECT_EQ(buffer.size(), packet.size());
    EXPECT_EQ(BreakPacket(buffer), 20u);
    EXPECT_EQ(readAll(buffer, 20), packet);
}

TEST(BufferTest, PullAndReadOfMoreThanIsBuffered) {
    Buffer buffer;
    EXPECT_EQ(buffer.Pull(1), nullptr);
    const Bytes five = {1, 2, 3, 4, 5};
    buffer.Write(five.data(), five.size());
    // Pull is all or nothing, whereas Read below gives the 5 bytes there are when asked for 10.
    EXPECT_EQ(buffer.Pull(6), nullptr);
    EXPECT_EQ(BreakPacket(buffer), 0u);
    EXPECT_EQ(readAll(buffer, 10), five);
}

TEST(BufferTest, SpentNodesAreKeptForReuseUpToFive) {
    Buffer buffer;
    const Bytes big(10 * Buffer::kNodeSize, 7);
    buffer.Write(big.data(), big.size());
    readAll(buffer, big.size());
    EXPECT_EQ(buffer.freeCount(), Buffer::kMaxFreeNodes);
    // New data takes its nodes from the kept ones first: two nodes' worth leaves 5 - 2 = 3.
    buffer.Write(big.data(), 2 * Buffer::kNodeSize);
    EXPECT_EQ(buffer.freeCount(), Buffer::kMaxFreeNodes - 2);
}

}  // namespace
