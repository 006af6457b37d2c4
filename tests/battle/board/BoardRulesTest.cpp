/*
 * Checks the board's pure rules by calling static BoardRules functions directly, without a scene
 * or a board. Each test feeds in plain numbers, forms or cells and compares the answer with a
 * table or with arithmetic done by hand. The tests share no state, so they can run in any order.
 * The board tests see the same rules at work through whole blasts and swaps.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/BoardTypes.h"
#include "battle/board/BoardRules.h"

namespace {

// The new form for runs h (rows of the table) by v (columns), both 1..9:
// U unchanged, N normal, L line, C column, W wrap, S super.
const char* const kShapes[9] = {
    "UUNLSNNNN",  // h = 1
    "UUNLSNNNN",  // h = 2
    "NNWWSNNNN",  // h = 3
    "CCWWSCCCC",  // h = 4: four in a line makes a column cube
    "SSSSSSSSS",  // h = 5: exactly five makes a super cube
    "NNNLSNNNN",  // h = 6
    "NNNLSNNNN",  // h = 7
    "NNNLSNNNN",  // h = 8
    "NNNLSNNNN",  // h = 9
};

// Turns one letter of the shape table into a form. U has no case of its own: it falls to the
// default, as would any letter not listed.
int formOf(char code) {
    switch (code) {
        case 'N': return DISMISS_NORMAL;
        case 'L': return DISMISS_LINE;
        case 'C': return DISMISS_COLUMN;
        case 'W': return DISMISS_WRAP;
        case 'S': return DISMISS_SUPER;
        default: return BoardRules::kFormUnchanged;
    }
}

}  // namespace

TEST(SpecialFormRule, EveryRunLengthPairFollowsTheShapeTable) {
    for (int h = 1; h <= 9; ++h) {
        for (int v = 1; v <= 9; ++v) {
            // The runs count from 1 and the table from 0, hence the two subtractions: h=4, v=3
            // reads kShapes[3][2], a W, so a wrap is expected.
            EXPECT_EQ(BoardRules::specialFormForRuns(h, v), formOf(kShapes[h - 1][v - 1])) << "h=" << h << " v=" << v;
        }
    }
}

// The wave counts from 0, so wave 2 multiplies by 3: 3 x 7 x 1.1 = 23.1 gives 23. The fraction is
// cut off, not rounded.
TEST(BlastScore, WaveTimesScoreTimesMultiplierIsTruncated) {
    EXPECT_EQ(BoardRules::blastTargetScore(0, 10, 1.25f), 12);  // 12.5
    EXPECT_EQ(BoardRules::blastTargetScore(1, 10, 1.25f), 25);
    EXPECT_EQ(BoardRules::blastTargetScore(2, 7, 1.1f), 23);  // 23.1
    EXPECT_EQ(BoardRules::blastTargetScore(0, 10, 0.f), 0);
    // A creation adds its extra after the wave factor: (2 + 1) x 10 + 60 = 90.
    EXPECT_EQ(BoardRules::creationScore(2, 10, 60), 90);
}

// The answer is the side of the first cell that touches the second. Lines count downwards, so from
// (2, 4) the cell (3, 4) lies at the bottom.
TEST(RailSide, FacesTheOtherCube) {
    EXPECT_EQ(BoardRules::railSideFacing({3, 4}, {3, 5}), RAIL_RIGHT);
    EXPECT_EQ(BoardRules::railSideFacing({3, 5}, {3, 4}), RAIL_LEFT);
    EXPECT_EQ(BoardRules::railSideFacing({2, 4}, {3, 4}), RAIL_BOTTOM);
    EXPECT_EQ(BoardRules::railSideFacing({3, 4}, {2, 4}), RAIL_TOP);
}

TEST(SwapSound, FirstMatchingRowInEitherOrder) {
    struct Case {
        int a, b;
        const char* sound;
    } cases[] = {
        {DISMISS_LINE, DISMISS_NORMAL, "tiaozhuangxiaochu.mp3"},
        {DISMISS_NORMAL, DISMISS_COLUMN, "tiaozhuangxiaochu.mp3"},
        {DISMISS_LINE, DISMISS_COLUMN, "shangxiazhixianxiaochu.mp3"},
        {DISMISS_SUPER, DISMISS_LINE, "swap_colorline.mp3"},
        {DISMISS_WRAP, DISMISS_NORMAL, "quntixiaochu.mp3"},
        {DISMISS_WRAP, DISMISS_WRAP, "qtxcdwhccx.mp3"},
        {DISMISS_WRAP, DISMISS_COLUMN, "swap_wrapline.mp3"},
        {DISMISS_WRAP, DISMISS_SUPER, "wccjdwjhhccx.mp3"},
        {DISMISS_NORMAL, DISMISS_SUPER, "wucaichaojijiaohuanxiaochu.mp3"},
        {DISMISS_SUPER, DISMISS_SUPER, "swap_colorcolor_cleanAll1.mp3"},
        {DISMISS_NORMAL, DISMISS_NORMAL, nullptr},
    };
    for (const Case& c : cases) {
        const char* sound = BoardRules::swapSuccessSound(c.a, c.b);
        // A pair without a sound gives null, from which no std::string may be built, so both sides
        // put "-" in its place.
        EXPECT_EQ(std::string(sound ? sound : "-"), std::string(c.sound ? c.sound : "-")) << c.a << "+" << c.b;
    }
}

TEST(WrapWithLine, TargetCellsByPosition) {
    using Cells = std::array<CUBELINEROWDATA, 3>;
    struct Case {
        const char* name;
        CUBELINEROWDATA wrap, beam;
        int form;
        Cells expected;
    } cases[] = {
        {"line, wrap in its line", {4, 3}, {4, 4}, DISMISS_LINE, {{{6, 4}, {5, 4}, {4, 4}}}},
        {"line on the bottom line", {8, 3}, {8, 4}, DISMISS_LINE, {{{10, 4}, {9, 4}, {8, 4}}}},
        {"column, wrap left of it", {4, 3}, {4, 4}, DISMISS_COLUMN, {{{4, 2}, {4, 3}, {4, 4}}}},
        {"column, wrap right of it", {4, 5}, {4, 4}, DISMISS_COLUMN, {{{4, 3}, {4, 5}, {4, 4}}}},
        {"column on the left edge", {4, 1}, {4, 0}, DISMISS_COLUMN, {{{4, -1}, {4, 1}, {4, 0}}}},
        {"column, wrap in its column", {3, 4}, {4, 4}, DISMISS_COLUMN, {{{4, 2}, {4, 3}, {4, 4}}}},
        {"line, wrap above it", {3, 4}, {4, 4}, DISMISS_LINE, {{{3, 4}, {5, 4}, {4, 4}}}},
        {"line, wrap below it", {5, 4}, {4, 4}, DISMISS_LINE, {{{2, 4}, {3, 4}, {4, 4}}}},
        {"line on the top line, wrap below", {1, 4}, {0, 4}, DISMISS_LINE, {{{-2, 4}, {-1, 4}, {0, 4}}}},
        {"super partner", {4, 3}, {4, 4}, DISMISS_SUPER, {{{4, 4}, {4, 4}, {4, 4}}}},
    };
    for (const Case& c : cases) {
        const Cells got = BoardRules::wrapLineTargetCells(c.wrap, c.beam, c.form);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(got[i].line, c.expected[i].line) << c.name << " T" << i;
            EXPECT_EQ(got[i].row, c.expected[i].row) << c.name << " T" << i;
        }
    }
}
