/*
 * Frames and unframes packets, using generated per-record functions looked up by message id. Init
 * has to run first, because until then the tables are empty and each Encode or Decode ends in -1.
 * Encoding lets the record function write the body behind a gap left for the header, then fills
 * the gap; decoding verifies the header, then points the same cursor at the body. That shared
 * cursor means one operation must be finished with it before the next begins.
 */
#include "net/proto/CGameServerProto.h"

#include <algorithm>

#include "net/records/RecordCodecs.h"

namespace {
constexpr std::size_t kBuckets = 193;

// Turns a missing id into a null function pointer, so callers test for null and the const tables
// never gain an entry through a lookup.
template <class Map>
typename Map::mapped_type find(const Map& map, std::uint32_t msgId) {
    const auto it = map.find(msgId);
    return it == map.end() ? nullptr : it->second;
}
}  // namespace

CGameServerProto::CGameServerProto()
    : encodeFuncs_(kBuckets), decodeProcFuncs_(kBuckets), decodeFuncs_(kBuckets) {}

void CGameServerProto::Init() {
// The record functions take typed pointers while the tables store void pointers, so captureless
// lambdas do the cast and still convert to plain function pointers. The id alone selects the cast:
// a caller passing another record type under that id is not caught.
#define BS_MESSAGE(id, Record, direction)                                          \
    encodeFuncs_[id] = [](const void* record, CNetData* cursor) {                  \
        return Encode##Record(static_cast<const tag##Record*>(record), cursor);    \
    };                                                                             \
    decodeProcFuncs_[id] = &DecodeProc##Record;                                    \
    decodeFuncs_[id] = [](void* record, CNetData* cursor) {                        \
        return Decode##Record(static_cast<tag##Record*>(record), cursor);          \
    };
#include "net/records/MessageCatalogue.def"
#undef BS_MESSAGE
}

int CGameServerProto::Encode(std::uint16_t msgId, const void* record, std::uint8_t* out, int size) {
    if (out == nullptr || size <= 5 || record == nullptr) return -1;
    // The header's 16-bit body length bounds the packet, whatever the buffer offers.
    cursor_.Prepare(out, std::min(size, SNetHeader::kMaxPacketLength), SNetHeader::kSize);
    const EncodeFunc encode = FindEncodeFunc(msgId);
    if (encode == nullptr) return -1;
    const int len = encode(record, &cursor_);
    if (len < SNetHeader::kSize) return -1;

    // The header goes in last because the body length is known only now. With len 20 the body
    // length is 14. On failure the buffer may hold part of a body but no header.
    SNetHeader header;
    header.flag = SNetHeader::kFlag;
    header.bodyLength = std::uint16_t(len - SNetHeader::kSize);
    header.msgId = msgId;
    header.check = SNetHeader::checkByte(header.msgId, header.bodyLength);
    header.write(out);
    return len;
}

bool CGameServerProto::prepareDecode(const std::uint8_t* packet, int length) {
    if (packet == nullptr || length <= 5) return false;
    // Stored before the check, so lastHeader() also shows a header that was then rejected.
    lastHeader_ = SNetHeader::read(packet);
    if (lastHeader_.check != CheckSum(&lastHeader_)) return false;
    // The codec only reads; the cursor's buffer is shared with encoding, hence the cast.
    cursor_.Prepare(const_cast<std::uint8_t*>(packet), length, SNetHeader::kSize);
    return true;
}

int CGameServerProto::Decode(std::uint16_t msgId, const std::uint8_t* packet, int length) {
    if (!prepareDecode(packet, length)) return -1;
    const DecodeProcFunc decodeProc = FindDecodeProcFunc(msgId);
    if (decodeProc == nullptr) return -1;
    const int result = decodeProc(&cursor_);
    // The hook runs after the handler has returned. The generated proc no longer needs the cursor
    // once its handler starts, so a handler may encode a packet of its own.
    if (result == 1 && dispatchHook_) dispatchHook_(msgId, packet, length);
    return result;
}

int CGameServerProto::Decode(std::uint16_t msgId, const std::uint8_t* packet, int length,
                             void* record, int /*recordSize*/) {
    if (record == nullptr || !prepareDecode(packet, length)) return -1;
    const DecodeFunc decode = FindDecodeFunc(msgId);
    if (decode == nullptr) return -1;
    return decode(record, &cursor_);
}

CGameServerProto::EncodeFunc CGameServerProto::FindEncodeFunc(std::uint32_t msgId) const {
    return find(encodeFuncs_, msgId);
}

CGameServerProto::DecodeProcFunc CGameServerProto::FindDecodeProcFunc(std::uint32_t msgId) const {
    return find(decodeProcFuncs_, msgId);
}

CGameServerProto::DecodeFunc CGameServerProto::FindDecodeFunc(std::uint32_t msgId) const {
    return find(decodeFuncs_, msgId);
}

std::uint8_t CGameServerProto::CheckSum(const SNetHeader* header) {
    if (header == nullptr) return 15;
    return SNetHeader::checkByte(header->msgId, header->bodyLength);
}
