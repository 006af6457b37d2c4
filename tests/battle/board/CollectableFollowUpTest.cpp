#include "battle/board/CollectableFollowUp.h"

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
