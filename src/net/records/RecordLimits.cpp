/*
 * Computes at compile time the largest body each message can have, from the same table that
 * generates the codecs, and looks it up by message id.
 */
#include "net/records/RecordLimits.h"

#include <algorithm>

#include "net/records/Records.h"

namespace {

// Each field adds a term to the 0: a U8 and a text with N 32 give 0 + 1 + 4 + 31 = 36. Nested
// records must come earlier in the table, as their constant is used here.
#define BS_RECORD(Name, fields) constexpr std::uint64_t kMaxBody##Name = 0 fields;
#define BS_FIELD(Kind, name) +sizeof(fieldkind::Kind::type)
#define BS_TEXT(name, N) +4 + (N - 1)
#define BS_ARRAY(name, Kind, M) +4 + std::uint64_t(M) * sizeof(fieldkind::Kind::type)
#define BS_ARRAY_REC(name, Record, M) +4 + std::uint64_t(M) * kMaxBody##Record
#define BS_REC(name, Record) +kMaxBody##Record
// Adds nothing, so an optional tail is always counted in full.
#define BS_TAIL_IF(field, value)
#include "net/records/RecordTable.def"
#include "net/records/RecordTableEnd.h"

constexpr std::uint32_t kMaxWireBody = 0xFFFF;

constexpr std::uint32_t clamped(std::uint64_t bound) {
    return std::uint32_t(std::min<std::uint64_t>(bound, kMaxWireBody));
}

}  // namespace

namespace RecordLimits {

std::uint32_t maxBodyLength(std::uint16_t msgId) {
    switch (msgId) {
#define BS_MESSAGE(id, Record, direction) \
    case id:                              \
        return clamped(kMaxBody##Record);
#include "net/records/MessageCatalogue.def"
#undef BS_MESSAGE
        default:
            return kMaxWireBody;
    }
}

}  // namespace RecordLimits
