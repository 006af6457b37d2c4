#pragma once

// Sample values for every record of the protocol, generated from the record table: each field at
// a chosen boundary, each array at a chosen length, each optional tail present or absent. Used by
// the round-trip tests, the decoder fuzz driver and the benchmarks.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "net/proto/CNetData.h"
#include "net/records/RecordCodecs.h"

namespace samples {

enum class Fill {
    Min,         // lowest integers, empty texts and arrays; tails present
    Max,         // highest integers, texts of N - 1 bytes, arrays of M elements; tails present
    Small,       // middling integers, 3-byte texts, 2-element arrays; tails present
    TailAbsent,  // like Small, but every optional tail's condition fails
};

template <class T>
T intSample(Fill fill) {
    switch (fill) {
        case Fill::Min: return std::numeric_limits<T>::min();
        case Fill::Max: return std::numeric_limits<T>::max();
        default: return T(0x5A);
    }
}

inline std::string textSample(Fill fill, std::uint32_t limit) {
    switch (fill) {
        case Fill::Min: return std::string();
        case Fill::Max: return std::string(limit - 1, 'x');
        default: return std::string("abc").substr(0, limit - 1);
    }
}

inline std::size_t arrayLength(Fill fill, std::size_t max) {
    switch (fill) {
        case Fill::Min: return 0;
        case Fill::Max: return max;
        default: return std::min<std::size_t>(2, max);
    }
}

// A tail's condition field gets the value that keeps the tail, or one that drops it.
template <class T>
void setTailCondition(T& field, T value, Fill fill) {
    field = fill == Fill::TailAbsent ? T(value + 1) : value;
}

#define BS_FIELD(Kind, name) r.name = intSample<fieldkind::Kind::type>(fill);
#define BS_TEXT(name, N) r.name = textSample(fill, N);
#define BS_ARRAY(name, Kind, M) \
    r.name.assign(arrayLength(fill, M), intSample<fieldkind::Kind::type>(fill));
#define BS_ARRAY_REC(name, Record, M)                                         \
    r.name.resize(arrayLength(fill, M));                                      \
    for (auto& element : r.name) fillRecord(element, fill == Fill::TailAbsent ? Fill::Small : fill);
#define BS_REC(name, Record) fillRecord(r.name, fill);
#define BS_TAIL_IF(field, value) setTailCondition(r.field, decltype(r.field)(value), fill);
#define BS_RECORD(Name, fields) \
    inline void fillRecord(tag##Name& r, Fill fill) { fields (void)fill; }
#include "net/records/RecordTable.def"
#include "net/records/RecordTableEnd.h"

// Field-by-field equality; fields behind a tail that is absent in `a` are not compared.
#define BS_FIELD(Kind, name) if (!(a.name == b.name)) return false;
#define BS_TEXT(name, N) if (a.name != b.name) return false;
#define BS_ARRAY(name, Kind, M) if (a.name != b.name) return false;
#define BS_ARRAY_REC(name, Record, M)                                   \
    if (a.name.size() != b.name.size()) return false;                   \
    for (std::size_t i = 0; i < a.name.size(); ++i)                     \
        if (!sameRecord(a.name[i], b.name[i])) return false;
#define BS_REC(name, Record) if (!sameRecord(a.name, b.name)) return false;
#define BS_TAIL_IF(field, value) if (!(a.field == value)) return true;
#define BS_RECORD(Name, fields) \
    inline bool sameRecord(const tag##Name& a, const tag##Name& b) { fields return true; }
#include "net/records/RecordTable.def"
#include "net/records/RecordTableEnd.h"

// Two large scratch buffers shared by every round trip (the largest sample is a few megabytes).
inline std::vector<std::uint8_t>& scratch(int which) {
    static std::vector<std::uint8_t> buffers[2] = {std::vector<std::uint8_t>(8u << 20),
                                                   std::vector<std::uint8_t>(8u << 20)};
    return buffers[which];
}

// One entry per record of the table, with its codec bound to a sample.
struct RecordCase {
    const char* name;
    // Encodes the record filled with `fill` into `out` (cursor at 0); the length or -1.
    std::function<int(Fill, std::vector<std::uint8_t>& out)> encodeSample;
    // Decodes bytes [0, length) into a fresh record; 1 or -1, and the final position.
    std::function<int(const std::vector<std::uint8_t>& in, int length, int& position)> decode;
    // Encode, decode, compare fields and re-encode; true when all agree.
    std::function<bool(Fill)> roundTrips;
};

template <class Record, int (*EncodeFn)(const Record*, CNetData*), int (*DecodeFn)(Record*, CNetData*)>
RecordCase makeCase(const char* name) {
    RecordCase c;
    c.name = name;
    c.encodeSample = [](Fill fill, std::vector<std::uint8_t>& out) {
        Record record;
        fillRecord(record, fill);
        CNetData cursor;
        cursor.Prepare(out.data(), int(out.size()), 0);
        return EncodeFn(&record, &cursor);
    };
    c.decode = [](const std::vector<std::uint8_t>& in, int length, int& position) {
        // The bytes sit in an allocation of exactly `length`, so a read past it is a heap error.
        std::vector<std::uint8_t> exact(in.begin(), in.begin() + length);
        Record record;
        CNetData cursor;
        cursor.Prepare(exact.data(), length, 0);
        const int result = DecodeFn(&record, &cursor);
        position = cursor.GetDataLen();
        return result;
    };
    c.roundTrips = [](Fill fill) {
        Record original;
        fillRecord(original, fill);
        std::vector<std::uint8_t>& first = scratch(0);
        std::vector<std::uint8_t>& second = scratch(1);
        CNetData writer;
        writer.Prepare(first.data(), int(first.size()), 0);
        const int length = EncodeFn(&original, &writer);
        if (length <= 0) return false;
        Record decoded;
        CNetData reader;
        reader.Prepare(first.data(), length, 0);
        if (DecodeFn(&decoded, &reader) != 1 || reader.GetDataLen() != length) return false;
        if (!sameRecord(original, decoded)) return false;
        CNetData rewriter;
        rewriter.Prepare(second.data(), int(second.size()), 0);
        return EncodeFn(&decoded, &rewriter) == length &&
               std::equal(first.begin(), first.begin() + length, second.begin());
    };
    return c;
}

inline const std::vector<RecordCase>& allRecords() {
    static const std::vector<RecordCase> cases = {
#define BS_RECORD(Name, fields) makeCase<tag##Name, &Encode##Name, &Decode##Name>(#Name),
#include "net/records/RecordTable.def"
#undef BS_RECORD
    };
    return cases;
}

// The messages of the catalogue, by id, each with a sample body encoder.
struct MessageCase {
    std::uint16_t id;
    const char* name;
    const RecordCase* record;
};

inline const RecordCase* findRecord(const char* name) {
    for (const RecordCase& c : allRecords()) {
        if (std::string(c.name) == name) return &c;
    }
    return nullptr;
}

inline std::vector<MessageCase> allMessages() {
    return {
#define BS_MESSAGE(id, Record, direction) {id, #Record, findRecord(#Record)},
#include "net/records/MessageCatalogue.def"
#undef BS_MESSAGE
    };
}

}  // namespace samples
