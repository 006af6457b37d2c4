/*
 * Checks how a text looked up by id is filled with values, and how a format is reduced to one
 * letter per conversion. SetUp loads a table into the shared ChineseTextModel before each test,
 * and tests that need other texts load them themselves. Values that fit are formatted; a value too
 * few or of the wrong kind, or a refused conversion, gives back the text as written.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/ChineseTextModel.h"
#include "data/TextFormatter.h"

namespace {

class TextFormat : public ::testing::Test {
protected:
    void SetUp() override {
        // Ids 10, 11, 12, 15 and 16 hold conversions that must come back as written; the others
        // can be formatted when the values fit.
        ChineseTextModel::getInstance()->setData({
            {4, "Level %d"},
            {6, "Next energy in %s (max %d)"},
            {7, "%d stars"},
            {8, "Music on"},
            {9, "100%% done by %s"},
            {10, "%n%d"},
            {11, "%*d"},
            {12, "%p"},
            {13, "%lld points"},
            {14, "%5.2f%%"},
            {15, "%999999d"},
            {16, "%"},
        });
    }
    static ChineseTextModel* texts() { return ChineseTextModel::getInstance(); }
};

TEST_F(TextFormat, MatchingConversionsAreFormatted) {
    EXPECT_EQ(texts()->getVaData(7, 5), "5 stars");
    EXPECT_EQ(texts()->getVaData(4, 12u), "Level 12");
    EXPECT_EQ(texts()->getVaData(6, std::string("0:09:59"), 30), "Next energy in 0:09:59 (max 30)");
    EXPECT_EQ(texts()->getVaData(9, "Anna"), "100% done by Anna");
    EXPECT_EQ(texts()->getVaData(8), "Music on");
    EXPECT_EQ(texts()->getVaData(13, 123456789012LL), "123456789012 points");
    // 3.14159 rounds to the four characters 3.14, so width 5 adds one leading space.
    EXPECT_EQ(texts()->getVaData(14, 3.14159), " 3.14%");
    // No text has id 99, so the answer is empty.
    EXPECT_EQ(texts()->getVaData(99, 1), "");
}

TEST_F(TextFormat, MismatchingOrUnsafeTextsAreShownUnformatted) {
    EXPECT_EQ(texts()->getVaData(4), "Level %d");                      // a value missing
    EXPECT_EQ(texts()->getVaData(4, "x"), "Level %d");                 // a text for an integer
    // Both kinds of value are present but in the wrong order, so kinds are compared position by
    // position.
    EXPECT_EQ(texts()->getVaData(6, 30, std::string("a")), "Next energy in %s (max %d)");
    EXPECT_EQ(texts()->getVaData(10, 1), "%n%d");
    EXPECT_EQ(texts()->getVaData(11, 1), "%*d");
    EXPECT_EQ(texts()->getVaData(12, 1), "%p");
    EXPECT_EQ(texts()->getVaData(15, 1), "%999999d");
    EXPECT_EQ(texts()->getVaData(16), "%");
}

// As C's formatting does: values beyond the last conversion are ignored, and an integer is
// converted to the width of its conversion.
TEST_F(TextFormat, ExtraValuesAreIgnoredAndIntegersConverted) {
    // 0x100000005 is 2^32 + 5, and its low 32 bits leave 5 for %d. The unsigned 4000000000 has to
    // be widened without a sign, or %lld would print a negative number.
    const struct {
        const char* name;
        std::string result;
        const char* expected;
    } cases[] = {
        {"one value too many", texts()->getVaData(4, 1, 2), "Level 1"},
        {"two values too many", texts()->getVaData(6, std::string("1:00"), 30, 7, "x"), "Next energy in 1:00 (max 30)"},
        {"a value for a text without conversions", texts()->getVaData(8, 3), "Music on"},
        {"a long for %d", texts()->getVaData(4, 12L), "Level 12"},
        {"a long beyond 32 bits for %d", texts()->getVaData(4, 0x100000005LL), "Level 5"},
        {"an int for %lld", texts()->getVaData(13, -5), "-5 points"},
        {"an unsigned for %lld", texts()->getVaData(13, 4000000000u), "4000000000 points"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;
}

TEST_F(TextFormat, ResultsEndAtTheirFirstZeroByte) {
    // The length 5 keeps the zero byte and the %d behind it; without it the string would end after
    // "ab".
    texts()->setData({{30, "a%cb"}, {31, std::string("ab\0%d", 5)}});
    EXPECT_EQ(texts()->getVaData(30, 0), "a");
    EXPECT_EQ(texts()->getVaData(30, 'x'), "axb");
    EXPECT_EQ(texts()->getVaData(31), "ab");
    EXPECT_EQ(texts()->getVaData(31, 4), "ab");  // nothing past the zero byte asks for a value
    EXPECT_EQ(texts()->getDataWithCheckPointNum(31).size(), 5u);
}

TEST_F(TextFormat, LongResultsAreProducedWhole) {
    const std::string word(297, 'w');
    texts()->setData({{20, "%s end"}});
    const std::string result = texts()->getVaData(20, word);
    EXPECT_EQ(result.size(), 301u);
    EXPECT_EQ(result, word + " end");
}

TEST_F(TextFormat, SignaturesNameEachConversion) {
    std::string letters;
    ASSERT_TRUE(TextFormatter::signature("%d of %s at %.1f%% and %llu", letters));
    EXPECT_EQ(letters, "isfI");
    EXPECT_FALSE(TextFormatter::signature("%hd", letters));
    EXPECT_FALSE(TextFormatter::signature("%n", letters));
    ASSERT_TRUE(TextFormatter::signature("plain", letters));
    EXPECT_EQ(letters, "");
}

}  // namespace
