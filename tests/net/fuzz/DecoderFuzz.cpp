/*
 * Feeds arbitrary bytes to the packet decoder along two paths. The framed path wraps them in a
 * correct header, so that the decoder gets as far as the body; the stream path passes them
 * unchanged through the buffer, where the packet cutter decides what counts as a packet. Both
 * paths share one codec, and the fuzzer entry point runs both on each input.
 */
#include "net/fuzz/DecoderFuzz.h"

#include <algorithm>
#include <vector>

#include "net/link/Buffer.h"
#include "net/proto/CGameServerProto.h"
#include "net/proto/SNetHeader.h"

namespace decoderfuzz {
namespace {

// Each catalogue entry expands to its id alone, so an index here is the entry's position in the
// catalogue.
const std::uint16_t kIds[] = {
#define BS_MESSAGE(id, Record, direction) id,
#include "net/records/MessageCatalogue.def"
#undef BS_MESSAGE
};
constexpr std::size_t kMessages = sizeof kIds / sizeof kIds[0];

// Built and initialised on the first call, then kept for the whole process and never deleted.
CGameServerProto& codec() {
    static CGameServerProto* proto = [] {
        auto* p = new CGameServerProto();
        p->Init();
        return p;
    }();
    return *proto;
}

}  // namespace

std::size_t messageCount() { return kMessages; }

// The modulo makes any two selector bytes name a message.
std::uint16_t messageId(std::size_t index) { return kIds[index % kMessages]; }

int decodeFramed(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return -1;
    const std::uint16_t id = messageId((std::size_t(data[0]) << 8) | data[1]);
    // The header's length field has 16 bits, so a longer body is cut to 65535 bytes.
    const std::size_t bodyLength = std::min<std::size_t>(size - 2, 0xFFFF);
    // An exact-size allocation, so that a read past the packet is a heap error.
    std::vector<std::uint8_t> packet(SNetHeader::kSize + bodyLength);
    SNetHeader header;
    header.flag = SNetHeader::kFlag;
    header.msgId = id;
    header.bodyLength = std::uint16_t(bodyLength);
    header.check = SNetHeader::checkByte(id, header.bodyLength);
    header.write(packet.data());
    std::copy(data + 2, data + 2 + bodyLength, packet.begin() + SNetHeader::kSize);
    return codec().Decode(id, packet.data(), int(packet.size()));
}

int decodeStream(const std::uint8_t* data, std::size_t size) {
    Buffer buffer;
    int cut = 0;
    std::size_t at = 0;
    // Piece sizes come from the data itself, so splits land everywhere.
    while (at < size) {
        // Pieces are 1 to 64 bytes, and the added 1 guarantees progress; a byte of 130 gives 1 + 2
        // = 3.
        const std::size_t piece = std::min<std::size_t>(size - at, 1 + data[at] % 64);
        buffer.Write(data + at, piece);
        at += piece;
        // One piece can complete several packets, so cutting goes on until the length is 0.
        while (const std::uint32_t length = BreakPacket(buffer)) {
            std::vector<std::uint8_t> packet(length);
            buffer.Read(packet.data(), length);
            const SNetHeader header = SNetHeader::read(packet.data());
            codec().Decode(header.msgId, packet.data(), int(packet.size()));
            ++cut;
        }
    }
    return cut;
}

}  // namespace decoderfuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    decoderfuzz::decodeFramed(data, size);
    decoderfuzz::decodeStream(data, size);
    return 0;
}
