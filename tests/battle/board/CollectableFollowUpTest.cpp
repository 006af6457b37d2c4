#include "battle/board/CollectableFollowUp.h"

#include <utility>

#include "BoardFixture.h"
#include "battle/board/SwapBoardReader.h"
#include "battle/buff/BuffTypes.h"

class CollectableFollowUpTest : public BoardTest {
protected:
    double bestStep(const SwapBoard& copy) {
        return CollectableFollowUp::bestStep(
            copy, [this](const CUBELINEROWDATA& a, const CUBELINEROWDATA& b) { return board->isPlayerSwapAllowed(a, b); });
    }
};

// The collectable on (5, 4) waits above the vine on (7, 4), its exit below: none of its own swaps
// makes a run, but the a run through the vine's cube two cells down cuts the vine and lets it fall
// five steps nearer. Without the vine nothing stops its fall, and only its own swaps are tried.
TEST_F(CollectableFollowUpTest, FindsTheSwapThatCutsTheVineOnTheWayDown) {
    start(quietBoardWith({{{5, 4}, "k"}, {{6, 4}, "a"}, {{7, 4}, "a"}, {{8, 5}, "a"}}));
    SwapBoard copy = SwapBoardReader::readBoard(*board);
    copy.exits = {{8, 4}};
    EXPECT_DOUBLE_EQ(bestStep(copy), 0);
    SwapCell& vine = copy.at({7, 4});
    vine.fixed = true;
    vine.buff = 401;
    vine.buffType = BUFF_MANTENG;
    vine.buffLastStage = true;
    EXPECT_DOUBLE_EQ(bestStep(copy), 5);
}

// The collectable on (7, 4) waits right above its exit, whose a cube none of its own swaps moves:
// the swap beside the exit that brings a third a onto the bottom line clears that cube and takes
// the collectable out, ten steps on. One line higher, with a cube between it and the exit, it is
// left to the rating of the swaps that clear under it.
TEST_F(CollectableFollowUpTest, FindsTheRunAlongTheBottomThatClearsTheExitUnderIt) {
    start(quietBoardWith({{{7, 4}, "k"}, {{8, 3}, "a"}, {{8, 4}, "a"}, {{7, 5}, "a"}}));
    SwapBoard copy = SwapBoardReader::readBoard(*board);
    copy.exits = {{8, 4}};
    EXPECT_DOUBLE_EQ(bestStep(copy), 10);
    std::swap(copy.at({6, 4}), copy.at({7, 4}));
    EXPECT_DOUBLE_EQ(bestStep(copy), 0);
}
