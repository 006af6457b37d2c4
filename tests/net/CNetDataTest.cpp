/*
 * Checks the cursor that packs and unpacks message fields in a caller's byte buffer. Each Add or
 * Del call works at the current position and returns the position after the field, or -1 if the
 * field does not fit or breaks its limit. Reads must follow the order of the writes, because the
 * bytes carry no field types. Text is stored as a 4-byte big-endian count followed by its bytes,
 * without a closing zero.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "net/proto/CNetData.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A cursor over its own buffer of `capacity` bytes, starting at `position`.
struct Cursor {
    // The 0xEE filling makes untouched bytes recognisable, so a test can prove that a failed call
    // wrote nothing. The cursor works directly on the bytes member, so a copied Cursor would still
    // refer to the buffer of the first one.
    explicit Cursor(int capacity, int position = 0) : bytes(std::size_t(capacity), 0xEE) {
        data.Prepare(bytes.data(), capacity, position);
    }
    Cursor(const Bytes& in, int position = 0) : bytes(in) {
        data.Prepare(bytes.data(), int(bytes.size()), position);
    }
    // The position is also the end of what was written, so the filling after it is left out.
    Bytes written(int from = 0) const {
        return Bytes(bytes.begin() + from, bytes.begin() + data.GetDataLen());
    }
    Bytes bytes;
    CNetData data;
};

TEST(CNetDataTest, IntegersAreBigEndianExceptHost32) {
    Cursor c(64);
    c.data.AddDword(1);
    c.data.AddInt(-1);
    c.data.AddWord(0x1234);
    c.data.AddShort(-2);
    c.data.AddByte(0xAB);
    c.data.AddChar(-1);
    // Despite their names, AddDInt64 and AddInt64 write 4 bytes, in the host's order: on a
    // little-endian machine 1 becomes 1, 0, 0, 0.
    c.data.AddDInt64(1);
    c.data.AddInt64(-2);
    EXPECT_EQ(c.written(), (Bytes{0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0x12, 0x34, 0xFF, 0xFE, 0xAB, 0xFF,
                                  1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));

    // This buffer holds just the written bytes, so the last read has to end exactly at its end: 4
    // + 4 + 2 + 2 + 1 + 1 + 4 + 4 = 22.
    Cursor r(c.written());
    std::uint32_t u32 = 0, h32 = 0;
    std::int32_t i32 = 0, hi32 = 0;
    std::uint16_t u16 = 0;
    std::int16_t i16 = 0;
    std::uint8_t u8 = 0;
    std::int8_t i8 = 0;
    r.data.DelDword(u32);
    r.data.DelInt(i32);
    r.data.DelWord(u16);
    r.data.DelShort(i16);
    r.data.DelByte(u8);
    r.data.DelChar(i8);
    r.data.DelDInt64(h32);
    EXPECT_EQ(r.data.DelInt64(hi32), 22);
    EXPECT_EQ(u32, 1u);
    EXPECT_EQ(i32, -1);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(i8, -1);
    EXPECT_EQ(h32, 1u);
    EXPECT_EQ(hi32, -2);
}

// Each integer width fails when one byte short of room and leaves the position.
TEST(CNetDataTest, IntegerThatDoesNotFitFailsAndKeepsPosition) {
    struct Case {
        int size;
        int (*add)(CNetData&);
        int (*del)(CNetData&);
    };
    const Case cases[] = {
        {1, [](CNetData& d) { return d.AddByte(1); }, [](CNetData& d) { std::uint8_t v; return d.DelByte(v); }},
        {2, [](CNetData& d) { return d.AddWord(1); }, [](CNetData& d) { std::uint16_t v; return d.DelWord(v); }},
        {4, [](CNetData& d) { return d.AddDword(1); }, [](CNetData& d) { std::uint32_t v; return d.DelDword(v); }},
        {4, [](CNetData& d) { return d.AddDInt64(1); }, [](CNetData& d) { std::uint32_t v; return d.DelDInt64(v); }},
    };
    for (const Case& c : cases) {
        // Leaves size - 1 bytes: a 4-byte integer starts at position 7 of 10 and finds 3.
        Cursor tight(10, 10 - c.size + 1);
        EXPECT_EQ(c.add(tight.data), -1) << c.size;
        EXPECT_EQ(c.del(tight.data), -1) << c.size;
        EXPECT_EQ(tight.data.GetDataLen(), 10 - c.size + 1);
        EXPECT_EQ(tight.bytes, Bytes(10, 0xEE)) << "nothing written";
        // One byte earlier the same integer fits and moves the position to the very end.
        Cursor exact(10, 10 - c.size);
        EXPECT_EQ(c.add(exact.data), 10) << c.size;
    }
}

// The limit counts a closing zero that is not stored: with limit 33, 32 letters pass and end at 4
// + 32 = 36, while 33 letters fail without even their count being written.
TEST(CNetDataTest, TextHoldsAtMostLimitMinusOneBytes) {
    Cursor ok(64);
    EXPECT_EQ(ok.data.AddString(std::string(32, 'a'), 33), 36);
    Cursor over(64);
    EXPECT_EQ(over.data.AddString(std::string(33, 'a'), 33), -1);
    EXPECT_EQ(over.data.GetDataLen(), 0);
    Cursor empty(64);
    empty.data.AddString(std::string(), 33);
    EXPECT_EQ(empty.written(), (Bytes{0, 0, 0, 0}));
}

// From position 6 of 20 there are 14 bytes left: the count takes 4, so 10 letters fit and 11 do
// not. The room for count and text is checked together before anything is written.
TEST(CNetDataTest, TextOfExactlyTheRemainingRoomFitsOneMoreFailsUnwritten) {
    Cursor exact(20, 6);
    EXPECT_EQ(exact.data.AddString(std::string(10, 'b'), 100), 20);
    Cursor over(20, 6);
    EXPECT_EQ(over.data.AddString(std::string(11, 'b'), 100), -1);
    EXPECT_EQ(over.data.GetDataLen(), 6);
    EXPECT_EQ(over.bytes, Bytes(20, 0xEE));
}

// The array's last byte is kept for a zero, so four letters without one are sent as three. Strnlen
// itself counts all 4, which means the cut is made by AddString.
TEST(CNetDataTest, CharacterArrayTextEndsAtFirstZeroWithinSizeMinusOne) {
    const char text[8] = {'a', 'b', 0, 'c', 'd', 'e', 'f', 'g'};
    Cursor c(32);
    c.data.AddString(text, sizeof text, 33);
    EXPECT_EQ(c.written(), (Bytes{0, 0, 0, 2, 'a', 'b'}));
    const char unterminated[4] = {'w', 'x', 'y', 'z'};
    Cursor u(32);
    u.data.AddString(unterminated, sizeof unterminated, 33);
    EXPECT_EQ(u.written(), (Bytes{0, 0, 0, 3, 'w', 'x', 'y'}));
    EXPECT_EQ(CNetData::Strnlen(unterminated, 4), 4u);
    EXPECT_EQ(CNetData::Strnlen(text, 8), 2u);
}

// The count comes from the sender, so it is checked against both the bytes left and the limit
// before text is taken. It must be below the limit: with limit 3, a count of 3 fails, and a count
// of 2 succeeds and returns 4 + 2 = 6.
TEST(CNetDataTest, TextReadsRejectBadCounts) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::uint32_t limit;
        int result;
    };
    const Case cases[] = {
        {"count 5 with 3 bytes left", {0, 0, 0, 5, 'a', 'b', 'c'}, 33, -1},
        {"top bit set", {0x80, 0, 0, 0, 'a'}, 33, -1},
        {"count at the limit", {0, 0, 0, 3, 'a', 'b', 'c'}, 3, -1},
        {"count below the limit", {0, 0, 0, 2, 'a', 'b'}, 3, 6},
        {"three count bytes only", {0, 0, 0}, 33, -1},
        {"empty", {0, 0, 0, 0}, 33, 4},
    };
    for (const Case& c : cases) {
        Cursor r(c.bytes);
        std::string text;
        EXPECT_EQ(r.data.DelString(text, c.limit), c.result) << c.what;
    }
}

TEST(CNetDataTest, CharacterArrayReadNeedsRoomForTheZero) {
    Cursor fits(Bytes{0, 0, 0, 3, 'a', 'b', 'c'});
    char out[4];
    // Filled with a letter so that the closing zero can only come from DelString.
    std::memset(out, 'z', sizeof out);
    EXPECT_EQ(fits.data.DelString(out, sizeof out, 33), 7);
    EXPECT_STREQ(out, "abc");
    // The same bytes and limit fail with a 3-byte array, since three letters and the zero need 4.
    Cursor tooSmall(Bytes{0, 0, 0, 3, 'a', 'b', 'c'});
    char small[3];
    EXPECT_EQ(tooSmall.data.DelString(small, sizeof small, 33), -1);
}

}  // namespace
