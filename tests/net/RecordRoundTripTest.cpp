/*
 * Runs the codecs generated from the record table through samples: values at their limits must
 * survive encoding and decoding, shortened bodies must be refused, and texts or arrays past their
 * bound must not encode. The first two tests walk the shared list of record cases, while the
 * overflow test expands the table again into one case per bounded field. The last two fix single
 * sizes and values by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/RecordSamples.h"

namespace {

using samples::Fill;

TEST(RecordRoundTripTest, EveryRecordRoundTripsAtItsBoundaries) {
    // The two arrays are parallel and the loop runs to 4, so a new fill has to be added in all
    // three places.
    const Fill fills[] = {Fill::Min, Fill::Max, Fill::Small, Fill::TailAbsent};
    const char* fillNames[] = {"min", "max", "small", "tail absent"};
    EXPECT_GT(samples::allRecords().size(), 100u);
    for (const samples::RecordCase& record : samples::allRecords()) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(record.roundTrips(fills[i])) << record.name << " (" << fillNames[i] << ")";
        }
    }
}

// Every field consumes bytes, so a body cut anywhere before its end cannot decode, and the
// decoder never moves past the cut.
TEST(RecordRoundTripTest, TruncatedBodiesFailWithoutReadingPastTheCut) {
    std::vector<std::uint8_t> encoded(1 << 16);
    for (const samples::RecordCase& record : samples::allRecords()) {
        const int length = record.encodeSample(Fill::Small, encoded);
        ASSERT_GT(length, 0) << record.name;
        int position = 0;
        // The uncut body must decode first, otherwise a failure at each cut would prove nothing
        // about the cut.
        ASSERT_EQ(record.decode(encoded, length, position), 1) << record.name;
        for (int cut = 0; cut < length; ++cut) {
            EXPECT_EQ(record.decode(encoded, cut, position), -1) << record.name << " cut at " << cut;
            EXPECT_LE(position, cut) << record.name;
        }
    }
}

// Growing any one text or array of a full record by one element past its bound makes the whole
// record refuse to encode.
struct OverflowCase {
    std::string what;
    std::function<int()> encodeGrown;
};

#define BS_RECORD(Name, fields)                                                  \
    inline int encodeRecord(const tag##Name& r, CNetData* c) { return Encode##Name(&r, c); }
#include "net/records/RecordTable.def"
#undef BS_RECORD

// The Max fill leaves each bound exactly reached, so one more character or element is the first
// value past it: a text of 32 bytes becomes 33.
template <class Record, class Grow>
OverflowCase overflow(std::string what, Grow grow) {
    return {std::move(what), [grow] {
                Record record;
                samples::fillRecord(record, Fill::Max);
                grow(record);
                // The scratch buffer holds 8 MB, so the -1 comes from the bound and not from
                // running out of room.
                std::vector<std::uint8_t>& out = samples::scratch(0);
                CNetData cursor;
                cursor.Prepare(out.data(), int(out.size()), 0);
                return encodeRecord(record, &cursor);
            }};
}

std::vector<OverflowCase> overflowCases() {
    std::vector<OverflowCase> cases;
// Plain fields, tail conditions and nested records have no bound of their own, so they add no
// case. A nested record is covered by its own row.
#define BS_FIELD(Kind, name)
#define BS_TAIL_IF(field, value)
#define BS_REC(name, Record)
#define BS_TEXT(name, N) \
    cases.push_back(overflow<R>(prefix + #name, [](R& r) { r.name.push_back('x'); }));
#define BS_ARRAY(name, Kind, M) \
    cases.push_back(overflow<R>(prefix + #name, [](R& r) { r.name.emplace_back(); }));
#define BS_ARRAY_REC(name, Record, M) \
    cases.push_back(overflow<R>(prefix + #name, [](R& r) { r.name.emplace_back(); }));
// The block gives each record its own R and prefix, which the field macros above rely on.
#define BS_RECORD(Name, fields)                  \
    {                                            \
        using R [[maybe_unused]] = tag##Name;    \
        const std::string prefix = #Name ".";    \
        fields                                   \
    }
#include "net/records/RecordTable.def"
#include "net/records/RecordTableEnd.h"
    return cases;
}

TEST(RecordRoundTripTest, OneOverAnyBoundFailsToEncode) {
    const std::vector<OverflowCase> cases = overflowCases();
    EXPECT_GT(cases.size(), 70u);
    for (const OverflowCase& c : cases) EXPECT_EQ(c.encodeGrown(), -1) << c.what;
}

TEST(RecordRoundTripTest, FriendEntryIs22BytesPlusName) {
    tagGMDT_FRIENDS entry;
    entry.name = "seven77";
    std::vector<std::uint8_t> out(64);
    CNetData cursor;
    cursor.Prepare(out.data(), 64, 0);
    // The codec is called directly, so the length has no header in it: 4 + 4 + 1 + 4 + 1 + 4 + 1 +
    // 2 + 1 = 22, plus seven characters.
    EXPECT_EQ(EncodeGMDT_FRIENDS(&entry, &cursor), 22 + 7);
}

TEST(RecordRoundTripTest, SignInStateKeepsClientDay255) {
    tagGMPKG_SIGNIN_INIT_ACK reply;
    // The default result of 0 keeps the sign-in state in the body, and 255 is the highest value
    // its single byte can carry.
    reply.signin.clientDay = 255;
    std::vector<std::uint8_t> out(64);
    CNetData writer;
    writer.Prepare(out.data(), 64, 0);
    const int length = EncodeGMPKG_SIGNIN_INIT_ACK(&reply, &writer);
    tagGMPKG_SIGNIN_INIT_ACK decoded;
    CNetData reader;
    reader.Prepare(out.data(), length, 0);
    ASSERT_EQ(DecodeGMPKG_SIGNIN_INIT_ACK(&decoded, &reader), 1);
    EXPECT_EQ(decoded.signin.clientDay, 255);
}

}  // namespace
