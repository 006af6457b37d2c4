/*
 * Pins down the exact results of the small helpers the game rests on: text and number conversion,
 * board cell patterns, node placement, random numbers, file access and sorting. Most are pure
 * functions checked against tables of inputs and results. The patterns are compared with their
 * order, not just as sets. Tests that need the seeded generator, the fixed clock or the writable
 * folder use the application fixture, and the others run without it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/FileOperater.h"
#include "base/CommonArithmetic.h"
#include "base/Itoa.h"
#include "base/ToolFunc.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Node.h"
#include "engine/services/Random48.h"
#include "support/engine/AppFixture.h"

namespace {

using Cells = std::vector<CUBELINEROWDATA>;

// Turns a list of offsets into board cells around a centre, keeping their order and not dropping
// cells outside the board.
Cells offsetsFrom(int line, int row, const std::vector<std::pair<int, int>>& offsets) {
    Cells cells;
    for (auto [dl, dr] : offsets) cells.push_back({line + dl, row + dr});
    return cells;
}

TEST(ToolFuncTest, SplittingKeepsEmptyPieces) {
    struct Case {
        std::string text, separator;
        std::vector<std::string> pieces;
    };
    // The number of pieces is one more than the number of separators, so empty text gives one
    // empty piece and "1;2;" ends with one. A longer separator is matched as a whole.
    const Case cases[] = {
        {"", ";", {""}},
        {"1;2;", ";", {"1", "2", ""}},
        {"1;;2", ";", {"1", "", "2"}},
        {";", ";", {"", ""}},
        {"1|2|3", "|", {"1", "2", "3"}},
        {"a--b", "--", {"a", "b"}},
        {"201-1:202-3", ":", {"201-1", "202-3"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ToolFunc::getVecFromString(c.text, c.separator), c.pieces) << c.text;
}

TEST(ToolFuncTest, NumberTextConversions) {
    EXPECT_EQ(ToolFunc::getStringFromInt(-5), "-5");
    // The lowest int has no positive counterpart, so a conversion that simply negates it would
    // overflow.
    EXPECT_EQ(ToolFunc::getStringFromInt(INT_MIN), "-2147483648");

    // Leading blanks and one sign are skipped and digits are read up to the first other character.
    // Text without digits gives 0, a blank after the sign ends the number, and a value too large
    // stops at INT_MAX.
    const std::pair<const char*, int> ints[] = {{"  -12abc", -12}, {"+7", 7}, {"abc", 0}, {"", 0}, {"- 3", 0},
                                                {"\t42", 42},      {"99999999999", INT_MAX}};
    for (auto [text, value] : ints) EXPECT_EQ(ToolFunc::getIntFromString(text), value) << text;

    // Six significant digits are kept, with an exponent for very large or small values: 123456789
    // becomes 1.23457e+08.
    const std::pair<float, const char*> floats[] = {{1.5f, "1.5"}, {0.1f, "0.1"}, {100.f, "100"},
                                                    {1e-7f, "1e-07"}, {123456789.f, "1.23457e+08"}};
    for (auto [value, text] : floats) EXPECT_EQ(ToolFunc::getStringFromFloat(value), text);

    // The exponent is read as part of the number and the trailing letter is ignored, so the result
    // is 25.
    EXPECT_FLOAT_EQ(ToolFunc::getFloatFromString("2.5e1x"), 25.f);
    EXPECT_FLOAT_EQ(ToolFunc::getFloatFromString("-0.75"), -0.75f);
    EXPECT_FLOAT_EQ(ToolFunc::getFloatFromString("x1"), 0.f);
    EXPECT_EQ(ToolFunc::getFullPathWithParam("game/", "gezibg.png"), "game/gezibg.png");
}

TEST(ToolFuncTest, ItoaInEveryInstantiation) {
    EXPECT_EQ(Itoa(0, 10), "0");
    EXPECT_EQ(Itoa(-5, 10), "-5");
    EXPECT_EQ(Itoa(INT_MIN, 10), "-2147483648");
    EXPECT_EQ(Itoa(4294967295u, 10), "4294967295");
    EXPECT_EQ(Itoa(uint16_t{65535}, 10), "65535");
    // An 8-bit value has to come out as digits and not as a single character.
    EXPECT_EQ(Itoa(uint8_t{255}, 10), "255");
    EXPECT_EQ(Itoa(5, 2), "101");
}

TEST(ToolFuncTest, Contains) {
    EXPECT_TRUE(ToolFunc::isStringContainsStr("abc", ""));
    EXPECT_TRUE(ToolFunc::isStringContainsStr("abc", "bc"));
    // Empty text contains nothing, not even the empty string that "abc" does contain.
    EXPECT_FALSE(ToolFunc::isStringContainsStr("", ""));
    EXPECT_FALSE(ToolFunc::isStringContainsStr("ab", "abc"));
}

TEST(ToolFuncTest, FloatComparisonWithinOneHundredThousandth) {
    EXPECT_TRUE(ToolFunc::isFloatEqualsToNum(1.00001f, 1.f));
    EXPECT_FALSE(ToolFunc::isFloatEqualsToNum(1.0001f, 1.f));
    EXPECT_TRUE(ToolFunc::isFloatEqualsToNum(100.f, 100.f));
    EXPECT_FLOAT_EQ(ToolFunc::getDegreeFromTwoPoint({0, 0}, {1, 1}), 45.f);
    // A point up and to the left gives -45, not 135.
    EXPECT_FLOAT_EQ(ToolFunc::getDegreeFromTwoPoint({0, 0}, {-1, 1}), -45.f);
}

TEST(ToolFuncTest, BoardBounds) {
    // The board has 9 lines and 9 rows counted from 0, so 8 is the last valid index and 9 is
    // already outside.
    EXPECT_TRUE(ToolFunc::isLineRowOnBoardInGame(8, 8));
    EXPECT_TRUE(ToolFunc::isLineRowOnBoardInGame(0, 0));
    for (auto [line, row] : {std::pair{9, 0}, {0, 9}, {-1, 0}, {0, -1}})
        EXPECT_FALSE(ToolFunc::isLineRowOnBoardInGame(line, row)) << line << "," << row;
}

TEST(ToolFuncTest, LineRowAndFourNeighbourPatterns) {
    EXPECT_EQ(ToolFunc::getAllLinePosInGame(3, 99),
              (Cells{{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {3, 8}}));
    EXPECT_EQ(ToolFunc::getAllRowPosInGame(99, 2),
              (Cells{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}}));
    // The two cells on the same line come first, then the two on the same row.
    EXPECT_EQ(ToolFunc::getFourCubeAround(4, 4), (Cells{{4, 3}, {4, 5}, {3, 4}, {5, 4}}));
}

TEST(ToolFuncTest, TwelveCellPatternInItsOrderWithoutClipping) {
    const Cells expected = offsetsFrom(0, 0, {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {0, -2}, {0, 2}, {-2, 0}, {2, 0},
                                              {-1, -1}, {-1, 1}, {1, -1}, {1, 1}});
    // From the corner (0, 0) the pattern reaches outside the board, and those cells are still
    // returned, so callers have to check bounds themselves.
    const Cells cells = ToolFunc::getAllSurroundPosInGame(0, 0);
    EXPECT_EQ(cells, expected);
    int offBoard = 0;
    for (const auto& cell : cells) offBoard += !ToolFunc::isLineRowOnBoardInGame(cell.line, cell.row);
    // Seven of the twelve cells have a negative line or row, which leaves five on the board.
    EXPECT_EQ(offBoard, 7);
}

TEST(ToolFuncTest, FortyOneCellPatternGroupedByRowOffset) {
    // (line offset, row offset): groups -1, +1, -2, +2, -3, +3, -4, +4, 0; lines 0, -1.. then +1..
    const Cells expected = offsetsFrom(
        4, 4,
        {{0, -1}, {-1, -1}, {-2, -1}, {-3, -1}, {1, -1}, {2, -1}, {3, -1},
         {0, 1},  {-1, 1},  {-2, 1},  {-3, 1},  {1, 1},  {2, 1},  {3, 1},
         {0, -2}, {-1, -2}, {-2, -2}, {1, -2},  {2, -2},
         {0, 2},  {-1, 2},  {-2, 2},  {1, 2},   {2, 2},
         {0, -3}, {-1, -3}, {1, -3},
         {0, 3},  {-1, 3},  {1, 3},
         {0, -4}, {0, 4},
         {0, 0},  {-1, 0},  {-2, 0},  {-3, 0},  {-4, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    const Cells cells = ToolFunc::getAllSuperSurroundPosInGame(4, 4);
    // The groups add up to 7 + 7 + 5 + 5 + 3 + 3 + 1 + 1 + 9 = 41, the cells at most four steps
    // from the centre.
    ASSERT_EQ(cells.size(), 41u);
    EXPECT_EQ(cells, expected);
    // From the centre (4, 4) a reach of four ends at 0 and 8, so here every cell is on the board.
    for (const auto& cell : cells) EXPECT_TRUE(ToolFunc::isLineRowOnBoardInGame(cell.line, cell.row));
}

TEST(ToolFuncTest, NodePlacementHelpers) {
    engine::Node* parent = engine::Node::create();
    parent->setPosition(100, 50);
    engine::Node* placeholder = engine::Node::create();
    placeholder->setPosition(10, 20);
    placeholder->setAnchorPoint({0.25f, 0.75f});
    parent->addChild(placeholder, 3);
    engine::Node* fresh = engine::Node::create();

    // The parent's position is added: (100 + 10, 50 + 20).
    EXPECT_EQ(ToolFunc::getNodeWorldPos(placeholder), engine::Vec2(110, 70));
    // The new node takes over parent, position, anchor point and z-order, and the placeholder is
    // removed. The placeholder can still be read below because the autorelease pool isn't cleared
    // until the end.
    ToolFunc::replaceNodeWithNewOne(fresh, placeholder);
    EXPECT_EQ(placeholder->getParent(), nullptr);
    EXPECT_EQ(fresh->getParent(), parent);
    EXPECT_EQ(fresh->getPosition(), engine::Vec2(10, 20));
    EXPECT_EQ(fresh->getAnchorPoint(), engine::Vec2(0.25f, 0.75f));
    EXPECT_EQ(fresh->getLocalZOrder(), 3);
    // A null replacement must leave the old node where it is.
    ToolFunc::replaceNodeWithNewOne(nullptr, fresh);
    EXPECT_EQ(fresh->getParent(), parent);
    engine::AutoreleasePool::getInstance().clear();  // no frame runs in this test to drain it
}

class ToolFuncClockTest : public AppFixture {};

TEST_F(ToolFuncClockTest, RandomNumbersComeFromTheSeededGeneratorAndTimeFromTheClock) {
    EXPECT_EQ(ToolFunc::getRandomNum(0), 0);
    // Comparing this draw with the first one after reseeding proves that the zero case used up no
    // number.
    const long first = engine::Random48::next();  // getRandomNum(0) drew nothing
    engine::Random48::seed(kSeed);
    EXPECT_EQ(engine::Random48::next(), first);

    engine::Random48::seed(kSeed);
    std::vector<int> drawn;
    for (int i = 0; i < 5; ++i) drawn.push_back(ToolFunc::getRandomNum(6));
    engine::Random48::seed(kSeed);
    // Replays the same seed and expects each result to be the raw number modulo 6; an extra draw
    // anywhere would shift all that follow.
    for (int value : drawn) EXPECT_EQ(value, engine::Random48::next() % 6);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ToolFunc::getRandomNum(1), 0);
    int out = -1;
    EXPECT_EQ(ToolFunc::setRandomNum(out, 1), 0);
    EXPECT_EQ(out, 0);

    EXPECT_EQ(ToolFunc::getCurrentTime(), kFixedTime);
    std::tm* local = ToolFunc::getLocalTime();
    ASSERT_NE(local, nullptr);
    // tm_year counts from 1900, so 125 means the year 2025.
    EXPECT_GE(local->tm_year, 125);
}

TEST_F(ToolFuncClockTest, FileOperaterWritesAppendsAndReadsUnderTheWritableFolder) {
    FileOperater file("notes.txt");
    // A file that doesn't exist has size -1, which tells it apart from an empty one, while reading
    // it gives an empty string.
    EXPECT_EQ(file.fileSize(), -1);
    EXPECT_EQ(file.getDataWithPath(10), "");
    ASSERT_TRUE(file.writeDataWithPath("hello"));
    ASSERT_TRUE(file.writeDataWithPathAppend(" world"));
    EXPECT_EQ(file.fileSize(), 11);
    // The argument is an upper limit on the bytes read: 5 cuts the text short, and 100 returns
    // just the 11 that are there.
    EXPECT_EQ(file.getDataWithPath(5), "hello");
    EXPECT_EQ(file.getDataWithPath(100), "hello world");
    // A plain write replaces the old content; only the append variant keeps it.
    ASSERT_TRUE(file.writeDataWithPath("x"));
    EXPECT_EQ(file.getDataWithPath(100), "x");
}

TEST(CommonArithmeticTest, SortSearchAndSwap) {
    CommonArithmetic* maths = CommonArithmetic::getInstance();
    int values[] = {5, -1, 9, 3, 3, 0, 12, 7};
    // Both bounds are inclusive, so eight values are sorted with 0 and 7; passing 8 would go past
    // the end of the array.
    maths->reOrderUseQuickSort(values, 0, 7);
    EXPECT_EQ(std::vector<int>(std::begin(values), std::end(values)), (std::vector<int>{-1, 0, 3, 3, 5, 7, 9, 12}));
    int index = -1;
    // The search needs the sorted array from above, where the value 7 stands at index 5.
    EXPECT_TRUE(maths->binarySearchMethod(values, 0, 7, 7, index));
    EXPECT_EQ(index, 5);
    EXPECT_FALSE(maths->binarySearchMethod(values, 0, 7, 8, index));
    int a = 1, b = 2;
    maths->swap(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    // Destroys the shared instance; maths must not be used after this.
    CommonArithmetic::destoryInstance();
}

}  // namespace
