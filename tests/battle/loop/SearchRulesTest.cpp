#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ToolFunc.h"
#include "battle/BoardTypes.h"
#include "battle/board/MoveSearch.h"
#include "battle/board/ReshufflePlanner.h"
#include "battle/board/WaveRules.h"
#include "engine/services/Random48.h"

namespace {

// Nine lines of nine characters: "." no cube, a letter a colour, "s" a silver cube.
SearchGrid gridOf(const std::vector<std::string>& lines) {
    SearchGrid grid{};
    for (int line = 0; line < 9; ++line) {
        for (int row = 0; row < 9; ++row) {
            const char c = lines[line][row];
            if (c == '.') continue;
            SearchCube& cube = grid[line * 9 + row];
            cube.present = true;
            cube.kind = c == 's' ? 300 : 200 + (c - 'a');
            cube.type = c == 's' ? CUBETYPE_SILVER : CUBETYPE_NORMAL;
        }
    }
    return grid;
}

std::vector<CUBELINEROWDATA> lineMajor() {
    std::vector<CUBELINEROWDATA> order;
    for (int line = 0; line < 9; ++line) {
        for (int row = 0; row < 9; ++row) order.push_back({line, row});
    }
    return order;
}

bool anySwap(const CUBELINEROWDATA&, const CUBELINEROWDATA&) { return true; }

std::string text(const CUBELINEROWDATA& cell) { return std::to_string(cell.line) + std::to_string(cell.row); }

// The hint's cells, then the swap.
std::string cells(const FoundMove& found) {
    std::string out;
    for (const CUBELINEROWDATA& cell : found.hint) out += text(cell) + " ";
    return found.exists() ? out + "swap " + text(found.from) + "-" + text(found.to) : out;
}

// No two equal neighbours anywhere and no gap pattern: the colours c to f in a diagonal pattern.
std::vector<std::string> deadBoard() {
    return {"cdcdcdcdc", "efefefefe", "cdcdcdcdc", "efefefefe", "cdcdcdcdc",
            "efefefefe", "cdcdcdcdc", "efefefefe", "cdcdcdcdc"};
}

}  // namespace

TEST(MoveSearchTest, PairWithThirdCubeDiagonallyBeyondIt) {
    std::vector<std::string> board = deadBoard();
    board[4][3] = board[4][4] = 'a';
    board[3][5] = 'a';  // above the cell right of the pair
    const SearchGrid grid = gridOf(board);
    // The pair is recorded as (neighbour, examined cube).
    EXPECT_EQ(cells(MoveSearch(grid, anySwap).findMove(lineMajor())), "44 43 35 swap 35-45");
}

TEST(MoveSearchTest, GapPatternWithCubeBelowTheMiddle) {
    std::vector<std::string> board = deadBoard();
    board[2][2] = board[2][4] = 'a';
    board[3][3] = 'a';
    const SearchGrid grid = gridOf(board);
    const MoveSearch search(grid, anySwap);
    EXPECT_FALSE(search.findPairMove(lineMajor()).exists());
    EXPECT_EQ(cells(search.findMove(lineMajor())), "22 24 33 swap 33-23");
}

// A gap early in the cube list and a pair late in it: the pair is the hint all the same.
TEST(MoveSearchTest, PairsComeBeforeGapsWhereverTheyLie) {
    std::vector<std::string> board = deadBoard();
    board[1][1] = board[1][3] = 'a';
    board[2][2] = 'a';  // below the gap's middle
    board[6][3] = board[6][4] = 'b';
    board[5][5] = 'b';  // above the cell right of the pair
    const SearchGrid grid = gridOf(board);
    const MoveSearch search(grid, anySwap);
    ASSERT_EQ(cells(search.findGapMove(lineMajor())), "11 13 22 swap 22-12");
    EXPECT_EQ(cells(search.findMove(lineMajor())), "64 63 55 swap 55-65");
}

TEST(MoveSearchTest, RefusedSwapsAndSilverCubesMakeNoMove) {
    std::vector<std::string> board = deadBoard();
    board[4][3] = board[4][4] = 'a';
    board[3][5] = 'a';
    const SearchGrid grid = gridOf(board);
    const auto noSwapAt45 = [](const CUBELINEROWDATA& a, const CUBELINEROWDATA& b) {
        return !(a == CUBELINEROWDATA{4, 5}) && !(b == CUBELINEROWDATA{4, 5});
    };
    EXPECT_FALSE(MoveSearch(grid, noSwapAt45).findMove(lineMajor()).exists());

    std::vector<std::string> silver = deadBoard();
    silver[4][3] = silver[4][4] = 's';
    silver[3][5] = 's';
    const SearchGrid silverGrid = gridOf(silver);
    EXPECT_FALSE(MoveSearch(silverGrid, anySwap).findMove(lineMajor()).exists());
    const SearchGrid dead = gridOf(deadBoard());
    EXPECT_FALSE(MoveSearch(dead, anySwap).findMove(lineMajor()).exists());
}

TEST(ReshufflePlannerTest, NeedsThreeOfAKind) {
    EXPECT_FALSE(ReshufflePlanner::isLeast3CubesExist({200, 201, 200, 201, 202}));
    EXPECT_TRUE(ReshufflePlanner::isLeast3CubesExist({200, 201, 200, 201, 200}));
}

TEST(ReshufflePlannerTest, DealIsAPermutationAndRepeatsWithTheSeed) {
    engine::Random48::seed(7);
    const std::vector<int> first = ReshufflePlanner::deal(12);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 12; ++i) EXPECT_EQ(sorted[i], i);
    engine::Random48::seed(7);
    EXPECT_EQ(ReshufflePlanner::deal(12), first);
}

TEST(ReshufflePlannerTest, FindsADealWithAMoveOrGivesUp) {
    engine::Random48::seed(11);
    const SearchGrid dead = gridOf(deadBoard());
    std::vector<CUBELINEROWDATA> movable = lineMajor();
    const std::vector<int> dealt = ReshufflePlanner::findDealWithMove(dead, movable, lineMajor(), anySwap);
    ASSERT_EQ(dealt.size(), movable.size());

    // Two colours alternating in a 2 x 2 block can never line up three.
    std::vector<std::string> tiny(9, ".........");
    tiny[0] = "cd.......";
    tiny[1] = "dc.......";
    const SearchGrid grid = gridOf(tiny);
    const std::vector<CUBELINEROWDATA> four = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    EXPECT_TRUE(ReshufflePlanner::findDealWithMove(grid, four, four, anySwap).empty());
}

TEST(WaveRulesTest, ScoresAndSounds) {
    EXPECT_EQ(WaveRules::waveScore(10, 2), 30);
    // A cube of 30 on ice of 20 in the second wave with its multiplier 1.5: 30 + 20 x 2 x 1.5.
    EXPECT_EQ(WaveRules::removalScore(30, 20, 1, 1.5f), 90);
    EXPECT_EQ(WaveRules::removalSoundName(1), "tongyongxiaochu_1.mp3");
    EXPECT_EQ(WaveRules::removalSoundName(12), "tongyongxiaochu_8.mp3");
}
