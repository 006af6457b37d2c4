#include "battle/board/SwapRating.h"

#include <set>

#include "BoardFixture.h"
#include "battle/BattleGoal.h"
#include "battle/board/CollectableDetour.h"
#include "battle/board/SwapBoardReader.h"
#include "battle/board/SwapForesight.h"
#include "battle/board/SwapSimulation.h"
#include "battle/buff/BuffTypes.h"

namespace {

using Tokens = std::map<std::pair<int, int>, std::string>;
using Cells = std::set<std::pair<int, int>>;

// Three a cubes and three b cubes, each one swap from a run: the a run on line 1, the b run at
// the bottom.
const Tokens kTwoRuns = {{{1, 0}, "a"}, {{1, 1}, "a"}, {{2, 2}, "a"}, {{7, 0}, "b"}, {{7, 1}, "b"}, {{8, 2}, "b"}};
const Cells kTopRun = {{1, 2}, {2, 2}};
const Cells kBottomRun = {{7, 2}, {8, 2}};

const SwapGoal kNoGoal{BattleGoal::kClearTargets, {}};

}  // namespace

class SwapRatingTest : public BoardTest {
protected:
    RatedSwap best(const SwapGoal& goal) { return SwapRating::best(SwapBoardReader::readBoard(*board), goal, allowed()); }
    RatedSwap best(const SwapBoard& copy, const SwapGoal& goal) { return SwapRating::best(copy, goal, allowed()); }
    MoveSearch::CanSwap allowed() const {
        return [this](const CUBELINEROWDATA& a, const CUBELINEROWDATA& b) { return board->isPlayerSwapAllowed(a, b); };
    }
    static Cells cellsOf(const RatedSwap& swap) {
        return {{swap.from.line, swap.from.row}, {swap.to.line, swap.to.row}};
    }
};

TEST_F(SwapRatingTest, AFiveRunBeatsAThreeRunLowerOnTheBoard) {
    // Line 2 holds a a b a a with an a below the b; a b pair at the bottom waits for a third.
    start(quietBoardWith({{{2, 0}, "a"}, {{2, 1}, "a"}, {{2, 2}, "b"}, {{2, 3}, "a"}, {{2, 4}, "a"}, {{3, 2}, "a"},
                          {{8, 0}, "b"}, {{8, 1}, "b"}, {{7, 2}, "b"}}));
    const RatedSwap swap = best(kNoGoal);
    ASSERT_TRUE(swap.exists());
    EXPECT_EQ(cellsOf(swap), (Cells{{2, 2}, {3, 2}}));
    const SwapOutcome five = SwapSimulation::play(SwapBoardReader::readBoard(*board), {3, 2}, {2, 2});
    EXPECT_EQ(five.made[DISMISS_SUPER], 1);
    EXPECT_DOUBLE_EQ(five.hits.at(200), 5);  // four a cubes and the plain copy where the super stays
}

TEST_F(SwapRatingTest, ASpecialCombinationBeatsAPlainRun) {
    Tokens tokens = kTwoRuns;
    tokens[{4, 4}] = "c2";
    tokens[{4, 5}] = "d4";
    start(quietBoardWith(tokens));
    EXPECT_EQ(cellsOf(best(kNoGoal)), (Cells{{4, 4}, {4, 5}}));
}

// Two specials side by side and no run anywhere: the move search has no hint, the rating swaps the
// pair (which counts towards the special swaps of the goal).
TEST_F(SwapRatingTest, SwapsTwoSpecialsThatTheMoveSearchSkips) {
    start(quietBoardWith({{{4, 4}, "c2"}, {{4, 5}, "d3"}}));
    EXPECT_FALSE(board->findPossibleMove().exists());
    EXPECT_EQ(cellsOf(best(SwapGoal{BattleGoal::kClearTargets, {{12, 1}}})), (Cells{{4, 4}, {4, 5}}));
}

TEST_F(SwapRatingTest, SwapsASuperCubeWithItsNeighbour) {
    start(quietBoardWith({{{4, 4}, "c2"}, {{4, 5}, "S"}}));
    EXPECT_FALSE(board->findPossibleMove().exists());
    EXPECT_EQ(cellsOf(best(kNoGoal)), (Cells{{4, 4}, {4, 5}}));
}

// Without a goal on the board the lower run wins; a goal reached by the upper one moves the choice.
TEST_F(SwapRatingTest, PrefersTheSwapThatReachesTheGoal) {
    start(quietBoardWith(kTwoRuns));
    SwapBoard iced = SwapBoardReader::readBoard(*board);
    iced.at({1, 1}).iceBelow = 101;
    struct Case {
        const char* name;
        SwapGoal goal;
        Cells expected;
    } cases[] = {
        {"no goal", kNoGoal, kBottomRun},
        {"the goal's colour", {BattleGoal::kClearTargets, {{200, 12}}}, kTopRun},
        {"the other colour", {BattleGoal::kClearTargets, {{201, 12}}}, kBottomRun},
        {"ice under the run", {BattleGoal::kClearTargets, {{101, 2}}}, kTopRun},
        {"ice already cleared", {BattleGoal::kClearTargets, {{101, 0}}}, kBottomRun},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cellsOf(best(iced, c.goal)), c.expected);
    }
}

// A collectable comes down when the cubes below it clear.
TEST_F(SwapRatingTest, BringsTheCollectableDown) {
    // An a run on line 1 under the collectable, the b run at the bottom of other columns.
    start(quietBoardWith({{{0, 6}, "k"}, {{1, 4}, "a"}, {{1, 5}, "a"}, {{2, 6}, "a"}, {{7, 0}, "b"}, {{7, 1}, "b"},
                          {{8, 2}, "b"}}));
    const Cells underTheCollectable = {{1, 6}, {2, 6}};
    EXPECT_EQ(cellsOf(best(kNoGoal)), kBottomRun);
    EXPECT_EQ(cellsOf(best(SwapGoal{BattleGoal::kClearTargets, {{SwapSimulation::kCollectableGoal, 1}}})),
              underTheCollectable);
}

// A collectable at the foot of its column beside an exit moves only by a swap along the bottom
// line. The b run in column 2 drops an a cube beside it, after which the a on the exit can swap in
// and push the collectable out: that setting up beats a four-run on the top line.
TEST_F(SwapRatingTest, SetsUpTheSwapThatTakesTheCollectableOut) {
    start(quietBoardWith({{{8, 3}, "k"}, {{8, 4}, "a"}, {{8, 1}, "a"}, {{5, 2}, "a"}, {{8, 2}, "b"}, {{7, 2}, "b"},
                          {{6, 1}, "b"}, {{0, 0}, "b"}, {{0, 1}, "b"}, {{0, 3}, "b"}, {{1, 2}, "b"}}));
    SwapBoard copy = SwapBoardReader::readBoard(*board);
    copy.exits = {{8, 4}};
    EXPECT_EQ(cellsOf(best(copy, kNoGoal)), (Cells{{0, 2}, {1, 2}}));
    EXPECT_EQ(cellsOf(best(copy, SwapGoal{BattleGoal::kClearTargets, {{SwapSimulation::kCollectableGoal, 1}}})),
              (Cells{{6, 1}, {6, 2}}));
}

// A collectable in the corner beside its exit crosses only when a cube that makes a run up its
// column swaps in from the exit. None does here, and no single swap brings one: the d run on line
// 7 drops a b above the exit's line, the b run along the bottom then drops the a onto the exit,
// and that a swaps in under the a pair. So the d run is played. Without the pair the detour finds
// nothing.
TEST_F(SwapRatingTest, PlaysTwoSwapsAheadForACollectableNoSwapMoves) {
    start(quietBoardWith({{{8, 0}, "k"}, {{7, 0}, "a"}, {{6, 0}, "a"}, {{7, 1}, "a"}, {{8, 1}, "b"}, {{8, 3}, "b"},
                          {{6, 2}, "b"}, {{8, 2}, "d"}, {{7, 2}, "e"}, {{7, 3}, "d"}, {{7, 4}, "d"}}));
    SwapBoard copy = SwapBoardReader::readBoard(*board);
    copy.exits = {{8, 1}};
    const SwapGoal collect{BattleGoal::kClearTargets, {{SwapSimulation::kCollectableGoal, 1}}};
    const RatedSwap detour = CollectableDetour::best(copy, allowed());
    EXPECT_EQ(cellsOf(detour), (Cells{{7, 2}, {8, 2}}));
    EXPECT_GT(detour.value, kBoardSize);
    EXPECT_EQ(cellsOf(best(copy, collect)), (Cells{{7, 2}, {8, 2}}));
    copy.at({6, 0}).kind = copy.at({5, 0}).kind;
    EXPECT_FALSE(CollectableDetour::best(copy, allowed()).exists());
}

// Cubes fall through a portal where their column breaks off: the b run at the foot of column 4
// pulls the cube above the portal through it, and the collectable above that follows.
TEST_F(SwapRatingTest, TheFallPassesThroughPortals) {
    start(quietBoardWith({{{1, 4}, "k"}, {{8, 2}, "b"}, {{8, 3}, "b"}, {{7, 4}, "b"}}));
    SwapBoard copy = SwapBoardReader::readBoard(*board);
    copy.at({3, 4}).onBoard = copy.at({4, 4}).onBoard = false;
    copy.at({3, 4}).cube = copy.at({4, 4}).cube = false;
    copy.at({2, 4}).portalExit = {5, 4};
    copy.exits = {{8, 4}};
    const SwapOutcome outcome = SwapSimulation::play(copy, {7, 4}, {8, 4});
    ASSERT_TRUE(outcome.matched);
    EXPECT_EQ(outcome.after.at({2, 4}).type, CUBETYPE_COLLECTABLE);
    EXPECT_TRUE(outcome.after.at({5, 4}).cube);
    EXPECT_DOUBLE_EQ(outcome.hits.at(SwapSimulation::kCollectableGoal), 1);
}

// Away from the exits' columns a collectable crosses only by swaps, which get rarer the lower it
// stands: bringing it down there is no step towards its exit.
TEST_F(SwapRatingTest, LeavesACollectableUpInAColumnWithoutAnExit) {
    start(quietBoardWith({{{0, 6}, "k"}, {{1, 4}, "a"}, {{1, 5}, "a"}, {{2, 6}, "a"}, {{7, 0}, "b"}, {{7, 1}, "b"},
                          {{8, 2}, "b"}}));
    SwapBoard copy = SwapBoardReader::readBoard(*board);
    const SwapGoal collect{BattleGoal::kClearTargets, {{SwapSimulation::kCollectableGoal, 1}}};
    copy.exits = {{8, 6}};
    EXPECT_EQ(cellsOf(best(copy, collect)), (Cells{{1, 6}, {2, 6}}));
    copy.exits = {{8, 0}};
    EXPECT_EQ(cellsOf(best(copy, collect)), kBottomRun);
}

// A swap that reaches all the level still asks for wins it, above a swap worth more otherwise.
TEST_F(SwapRatingTest, TakesTheSwapThatWinsTheLevel) {
    start(quietBoardWith({{{2, 0}, "a"}, {{2, 1}, "a"}, {{2, 2}, "b"}, {{2, 3}, "a"}, {{2, 4}, "a"}, {{3, 2}, "a"},
                          {{8, 0}, "b"}, {{8, 1}, "b"}, {{7, 2}, "b"}}));
    const Cells five = {{2, 2}, {3, 2}};
    const Cells three = {{7, 2}, {8, 2}};
    EXPECT_EQ(cellsOf(best(SwapGoal{BattleGoal::kClearTargets, {{201, 4}}})), five);
    EXPECT_EQ(cellsOf(best(SwapGoal{BattleGoal::kClearTargets, {{201, 3}}})), three);
}

// Only blasts hit a black furball: with one left, the four-run whose column cube stands in line
// with it beats the same run lower down.
TEST_F(SwapRatingTest, MakesTheSpecialInLineWithABlackFurball) {
    start(quietBoardWith({{{2, 0}, "a"}, {{2, 1}, "a"}, {{2, 2}, "a"}, {{3, 3}, "a"}, {{6, 6}, "c"}, {{6, 7}, "c"},
                          {{6, 8}, "c"}, {{7, 5}, "c"}}));
    SwapBoard copy = SwapBoardReader::readBoard(*board);
    for (const CUBELINEROWDATA& cell : {CUBELINEROWDATA{2, 8}, CUBELINEROWDATA{0, 3}}) {
        SwapCell& furball = copy.at(cell);
        furball.cube = false;
        furball.fixed = true;
        furball.buff = 403;
        furball.buffType = BUFF_HEISEMAOQIU;
    }
    EXPECT_EQ(cellsOf(best(copy, kNoGoal)), (Cells{{6, 5}, {7, 5}}));
    EXPECT_EQ(cellsOf(best(copy, SwapGoal{BattleGoal::kClearTargets, {{403, 1}}})), (Cells{{2, 3}, {3, 3}}));
}

// The vine on (7, 4) holds its cube in a column run with the cubes above and below it: the vine
// takes the hit and its cube stays. A vine cut by that hit lets its cube fall onto the exit and the
// collectable after it; a vine that takes more hits still holds both.
TEST_F(SwapRatingTest, ACutVineLetsItsCubeAndTheCollectableAboveFall) {
    start(quietBoardWith({{{5, 4}, "k"}, {{6, 4}, "a"}, {{7, 4}, "a"}, {{8, 5}, "a"}}));
    SwapBoard copy = SwapBoardReader::readBoard(*board);
    copy.exits = {{8, 4}};
    SwapCell& vine = copy.at({7, 4});
    vine.fixed = true;
    vine.buff = 401;
    vine.buffType = BUFF_MANTENG;
    struct Case {
        bool lastStage;
        int collectableLine;
        double stepsNearer;
    } cases[] = {{true, 7, 5}, {false, 6, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastStage ? "cut" : "holding");
        vine.buffLastStage = c.lastStage;
        const SwapOutcome outcome = SwapSimulation::play(copy, {8, 5}, {8, 4});
        ASSERT_TRUE(outcome.matched);
        EXPECT_DOUBLE_EQ(outcome.hits.at(401), 1);
        EXPECT_EQ(outcome.after.at({c.collectableLine, 4}).type, CUBETYPE_COLLECTABLE);
        EXPECT_EQ(outcome.after.at({8, 4}).cube, c.lastStage);
        EXPECT_EQ(outcome.after.at({7, 4}).fixed, !c.lastStage);
        EXPECT_DOUBLE_EQ(outcome.hits.at(SwapSimulation::kCollectableGoal), c.stepsNearer);
    }
}

// The level's count of collectables is of those taken out, not of the cells they came nearer: a
// swap that drops one collectable four cells reaches a goal of one only when that fall ends on
// an exit.
TEST_F(SwapRatingTest, OnlyACollectableTakenOutReachesTheGoal) {
    start(quietBoardWith({{{4, 4}, "k"}, {{8, 2}, "a"}, {{8, 3}, "a"}, {{7, 4}, "a"}, {{5, 4}, "b"}, {{6, 4}, "b"},
                          {{8, 4}, "b"}}));
    SwapBoard copy = SwapBoardReader::readBoard(*board);
    const SwapGoal collect{BattleGoal::kClearTargets, {{SwapSimulation::kCollectableGoal, 1}}};
    struct Case {
        const char* name;
        std::vector<CUBELINEROWDATA> exits;
        bool wins;
    } cases[] = {{"the exit below", {{8, 4}}, true}, {"no exit", {}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        copy.exits = c.exits;
        // Two runs at once: the a run on line 8 and the b run in column 4.
        const SwapOutcome outcome = SwapSimulation::play(copy, {7, 4}, {8, 4});
        ASSERT_TRUE(outcome.matched);
        EXPECT_EQ(outcome.collected, c.wins ? 1 : 0);
        EXPECT_GE(outcome.hits.at(SwapSimulation::kCollectableGoal), 1);
        EXPECT_EQ(SwapRating::rate(outcome, collect, {7, 4}, {8, 4}) > 100, c.wins);
    }
}

// New cubes are drawn column by column from the left, and any of them may be the collectable
// still to come. Two column runs alike at the top: without a collectable to come the first found
// wins the tie; with one to come, the run in the exit's column, where it would come in on its way.
TEST_F(SwapRatingTest, BringsTheNextCollectableInAboveAnExit) {
    start(quietBoardWith({{{0, 1}, "b"}, {{1, 1}, "b"}, {{2, 0}, "b"}, {{0, 6}, "a"}, {{1, 6}, "a"}, {{2, 7}, "a"}}));
    SwapBoard copy = SwapBoardReader::readBoard(*board);
    copy.exits = {{8, 6}};
    const Cells leftRun = {{2, 0}, {2, 1}};
    const Cells exitRun = {{2, 6}, {2, 7}};
    EXPECT_EQ(cellsOf(best(copy, kNoGoal)), leftRun);
    EXPECT_EQ(cellsOf(best(copy, SwapGoal{BattleGoal::kClearTargets, {{SwapSimulation::kCollectableGoal, 1}}})), exitRun);
    copy.at({8, 0}) = copy.at({0, 3});
    copy.at({8, 0}).type = CUBETYPE_COLLECTABLE;
    EXPECT_EQ(cellsOf(best(copy, SwapGoal{BattleGoal::kClearTargets, {{SwapSimulation::kCollectableGoal, 1}}})), leftRun);
}

// Venom spreads after every move that hits none. Beside the cells where new cubes come in it is
// worth stopping even with no venom left in the goal: the top run, whose match hits it, beats the
// lower run. Venom deep in the board is worth a hit too, but less than a clear of the goal.
TEST_F(SwapRatingTest, StopsTheVenomBesideWhereNewCubesComeIn) {
    start(quietBoardWith(kTwoRuns));
    const SwapBoard plain = SwapBoardReader::readBoard(*board);
    auto withVenomAt = [&plain](const CUBELINEROWDATA& cell) {
        SwapBoard copy = plain;
        SwapCell& venom = copy.at(cell);
        venom.cube = false;
        venom.fixed = true;
        venom.matchForbidden = true;
        venom.buff = 402;
        venom.buffType = BUFF_DUYE;
        return copy;
    };
    EXPECT_EQ(SwapForesight::entryCells(plain).size(), 9u);
    EXPECT_EQ(cellsOf(best(plain, kNoGoal)), kBottomRun);
    EXPECT_EQ(cellsOf(best(withVenomAt({0, 1}), kNoGoal)), kTopRun);
    // Lower down, beside the top run and away from the top line.
    const SwapBoard deep = withVenomAt({2, 1});
    EXPECT_EQ(cellsOf(best(deep, kNoGoal)), kTopRun);
    SwapBoard icedBottom = deep;
    icedBottom.at({7, 1}).iceBelow = 101;
    EXPECT_EQ(cellsOf(best(icedBottom, SwapGoal{BattleGoal::kClearTargets, {{101, 2}}})), kBottomRun);
    SwapBoard icedAtTheEntry = withVenomAt({0, 1});
    icedAtTheEntry.at({7, 1}).iceBelow = 101;
    EXPECT_EQ(cellsOf(best(icedAtTheEntry, SwapGoal{BattleGoal::kClearTargets, {{101, 2}}})), kTopRun);
}

// A line cube above the top run falls beside a wrap when the run clears: with a wrap swap still
// needed, that set-up beats the lower run; a goal that asks for a swap of two wraps gains nothing.
TEST_F(SwapRatingTest, SetsUpTheSpecialSwapTheGoalNeeds) {
    Tokens tokens = kTwoRuns;
    tokens[{0, 1}] = "d2";
    tokens[{2, 1}] = "f4";
    start(quietBoardWith(tokens));
    EXPECT_EQ(cellsOf(best(kNoGoal)), kBottomRun);
    EXPECT_EQ(cellsOf(best(SwapGoal{BattleGoal::kClearTargets, {{9, 1}}})), kTopRun);
    EXPECT_EQ(cellsOf(best(SwapGoal{BattleGoal::kClearTargets, {{13, 1}}})), kBottomRun);
    const SwapOutcome topRun = SwapSimulation::play(SwapBoardReader::readBoard(*board), {2, 2}, {1, 2});
    EXPECT_TRUE(SwapForesight::specialSwapReady(topRun.after, SwapGoal{BattleGoal::kClearTargets, {{9, 1}}}));
}

// The last crate stands in the corner and no swap reaches it. The b run on line 7 lets the a
// above it fall beside the a pair on line 8, one swap from a run beside the crate: with the crate
// in the goal that beats the lower run, which sets nothing up.
TEST_F(SwapRatingTest, SetsUpTheSwapThatReachesTheLastItem) {
    Tokens tokens = kTwoRuns;
    for (const auto& [cell, token] : Tokens{{{7, 5}, "b"}, {{6, 6}, "b"}, {{7, 7}, "b"}, {{6, 7}, "a"}, {{8, 5}, "a"}, {{8, 6}, "a"}}) {
        tokens[cell] = token;
    }
    start(quietBoardWith(tokens));
    SwapBoard copy = SwapBoardReader::readBoard(*board);
    SwapCell& crate = copy.at({8, 8});
    crate.cube = false;
    crate.held = crate.fixed = true;
    crate.above = 110;
    EXPECT_EQ(cellsOf(best(copy, kNoGoal)), kBottomRun);
    EXPECT_EQ(cellsOf(best(copy, SwapGoal{BattleGoal::kClearTargets, {{110, 1}}})), (Cells{{6, 6}, {7, 6}}));
    // With more crates left than the last few, the player takes the best swap of the move.
    EXPECT_EQ(cellsOf(best(copy, SwapGoal{BattleGoal::kClearTargets, {{110, 3}}})), kBottomRun);
}

// A furball keeps the cube under it out of every run, goal or not: the top run, whose match hits
// the furball beside it, beats the lower run.
TEST_F(SwapRatingTest, HitsTheFurballThatHoldsACube) {
    start(quietBoardWith(kTwoRuns));
    SwapBoard copy = SwapBoardReader::readBoard(*board);
    EXPECT_EQ(cellsOf(best(copy, kNoGoal)), kBottomRun);
    SwapCell& furball = copy.at({2, 1});
    furball.fixed = furball.matchForbidden = true;
    furball.buff = 404;
    furball.buffType = BUFF_MAOQIU;
    EXPECT_EQ(cellsOf(best(copy, kNoGoal)), kTopRun);
}
