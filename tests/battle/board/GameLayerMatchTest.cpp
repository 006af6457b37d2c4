/*
 * Checks how the board judges runs of equal cubes: which cubes are queued for removal, which
 * special the moved cube becomes and what score that brings. The tests lay tokens over a board
 * without runs and hand one cube to dealSingleCube(), which returns whether it cleared anything.
 * The results are read from the removal list, from the flags and forms of the cubes and from the
 * scores sent to the menu. The last test goes through loopAllCubeCanDismiss() instead, which works
 * through the list of moved cubes in order.
 */
#include "BoardFixture.h"
#include "battle/CubeSprite.h"

using GameLayerMatch = BoardTest;

namespace {

using Tokens = std::map<std::pair<int, int>, std::string>;

}  // namespace

TEST_F(GameLayerMatch, FourInALineMakesAColumnCubeAtTheMovedCube) {
    start(quietBoardWith({{{4, 1}, "a"}, {{4, 2}, "a"}, {{4, 3}, "a"}, {{4, 4}, "a"}}));
    // The special is made on the cube handed in and not at an end of the run, so the test picks
    // one from the middle.
    CubeSprite* moved = at(4, 2);
    ASSERT_TRUE(board->dealSingleCube(moved));

    EXPECT_EQ(moved->getCubeKindAfterDismiss(), DISMISS_COLUMN);
    EXPECT_EQ(moved->getCubeKind(), 200);
    EXPECT_FALSE(moved->isWillRemoveLater());
    // The gap at (4, 2) is the moved cube, which stays on the board. The mask shows cubes on the
    // board, so the copy appears only in the list checked next.
    EXPECT_EQ(queuedMask(), mask({".........", ".........", ".........", ".........", ".x.xx....", ".........",
                                  ".........", ".........", "........."}));
    // The three others, then a plain copy playing the removal where the special was made.
    ASSERT_EQ(queuedCells(), (std::vector<std::pair<int, int>>{{4, 1}, {4, 3}, {4, 4}, {4, 2}}));
    CubeSprite* copy = board->getRemoveVec().back();
    EXPECT_NE(copy, moved);
    EXPECT_EQ(copy->getCubeKindAfterDismiss(), DISMISS_NORMAL);
    // With a score of 0 the copy adds nothing to the creation score when it is cleared.
    EXPECT_EQ(copy->getScore(), 0);
    EXPECT_EQ(copy->getDismissWay(), BLOCKSPLASHWAY_MATCH);
    // Creation score: the score before the change x (wave + 1) + the column's bonus.
    EXPECT_EQ(menu.scoreAdds, (std::vector<int>{kNormalScore + kLineExtra}));
    // The cube takes the line score only after the change; the creation score above was still
    // worked out from its normal score.
    EXPECT_EQ(moved->getScore(), kLineScore);
}

TEST_F(GameLayerMatch, FourInAColumnMakesALineCubeAndTheWaveRaisesTheCreationScore) {
    start(quietBoardWith({{{2, 4}, "a"}, {{3, 4}, "a"}, {{4, 4}, "a"}, {{5, 4}, "a"}}));
    // Wave 2 gives the factor 2 + 1 = 3, hence kNormalScore * 3; the bonus is not multiplied.
    board->setWave(2);
    ASSERT_TRUE(board->dealSingleCube(at(5, 4)));
    EXPECT_EQ(at(5, 4)->getCubeKindAfterDismiss(), DISMISS_LINE);
    EXPECT_EQ(menu.scoreAdds, (std::vector<int>{kNormalScore * 3 + kLineExtra}));
}

TEST_F(GameLayerMatch, AnLAtItsCornerMakesAWrap) {
    start(quietBoardWith({{{4, 4}, "a"}, {{4, 5}, "a"}, {{4, 6}, "a"}, {{5, 4}, "a"}, {{6, 4}, "a"}}));
    CubeSprite* corner = at(4, 4);
    ASSERT_TRUE(board->dealSingleCube(corner));
    EXPECT_EQ(corner->getCubeKindAfterDismiss(), DISMISS_WRAP);
    EXPECT_EQ(queuedMask(), mask({".........", ".........", ".........", ".........", ".....xx..", "....x....",
                                  "....x....", ".........", "........."}));
    EXPECT_EQ(board->getRemoveVec().size(), 5u);
    EXPECT_EQ(menu.scoreAdds, (std::vector<int>{kNormalScore + kWrapExtra}));
}

TEST_F(GameLayerMatch, FiveInALineMakesASuperCube) {
    start(quietBoardWith({{{4, 0}, "a"}, {{4, 1}, "a"}, {{4, 2}, "a"}, {{4, 3}, "a"}, {{4, 4}, "a"}}));
    CubeSprite* moved = at(4, 2);
    ASSERT_TRUE(board->dealSingleCube(moved));
    EXPECT_EQ(moved->getCubeKindAfterDismiss(), DISMISS_SUPER);
    // A super gives up its colour for a kind of its own, so the old colour can be read only from
    // the copy.
    EXPECT_EQ(moved->getCubeKind(), 10000);
    EXPECT_EQ(moved->getCubeType(), CUBETYPE_SUPER);
    // The four other cubes of the run and the copy.
    EXPECT_EQ(board->getRemoveVec().size(), 5u);
    EXPECT_EQ(board->getRemoveVec().back()->getCubeKind(), 200);  // the copy keeps the colour
    EXPECT_EQ(menu.scoreAdds, (std::vector<int>{kNormalScore + kSuperExtra}));
}

// A run of six gets no special, so the moved cube is queued with the rest: six entries, no copy
// and no creation score.
TEST_F(GameLayerMatch, SixInALineMakesNothingButCrossingFourInAColumnMakesALine) {
    Tokens six;
    for (int row = 0; row < 6; ++row) six[{4, row}] = "a";
    start(quietBoardWith(six));
    ASSERT_TRUE(board->dealSingleCube(at(4, 2)));
    EXPECT_EQ(at(4, 2)->getCubeKindAfterDismiss(), DISMISS_NORMAL);
    EXPECT_TRUE(at(4, 2)->isWillRemoveLater());
    EXPECT_EQ(board->getRemoveVec().size(), 6u);
    EXPECT_TRUE(menu.scoreAdds.empty());
    // The first board must leave the scene before start() builds the next one.
    board->removeFromParent();

    // Adds (2, 2), (3, 2) and (5, 2), which with (4, 2) make four in a column. That column decides
    // the form although the line of six still crosses it.
    six[{2, 2}] = six[{3, 2}] = six[{5, 2}] = "a";
    start(quietBoardWith(six));
    ASSERT_TRUE(board->dealSingleCube(at(4, 2)));
    EXPECT_EQ(at(4, 2)->getCubeKindAfterDismiss(), DISMISS_LINE);
}

TEST_F(GameLayerMatch, ASpecialCubeInARunIsRemovedAsItselfAndFires) {
    start(quietBoardWith({{{4, 3}, "a"}, {{4, 4}, "a2"}, {{4, 5}, "a"}}));
    CubeSprite* line = at(4, 4);
    ASSERT_TRUE(board->dealSingleCube(line));
    EXPECT_EQ(line->getCubeKindAfterDismiss(), DISMISS_LINE);
    EXPECT_TRUE(line->isWillRemoveLater());
    EXPECT_EQ(line->getDismissWay(), BLOCKSPLASHWAY_MATCH);
    EXPECT_EQ(queuedMask(), mask({".........", ".........", ".........", ".........", "xxxxxxxxx", ".........",
                                  ".........", ".........", "........."}));
    EXPECT_TRUE(menu.scoreAdds.empty());
    // No new special and no copy: nine cubes in the removal list.
    EXPECT_EQ(board->getRemoveVec().size(), 9u);
}

// The buff at (4, 2) leaves two cubes on each side, too few for a run, and the cube under it
// starts none itself. Every cube is tried, so the result does not depend on where the search
// begins.
TEST_F(GameLayerMatch, ARestrictingBuffCutsTheRun) {
    cells.restricting.insert({4, 2});
    Tokens five;
    for (int row = 0; row < 5; ++row) five[{4, row}] = "a";
    start(quietBoardWith(five));
    for (int row = 0; row < 5; ++row) EXPECT_FALSE(board->dealSingleCube(at(4, row))) << row;
    EXPECT_TRUE(board->getRemoveVec().empty());
}

TEST_F(GameLayerMatch, QueuedCubesAreNotCountedAgain) {
    start(quietBoardWith({{{4, 3}, "a"}, {{4, 4}, "a"}, {{4, 5}, "a"}}));
    ASSERT_TRUE(board->dealSingleCube(at(4, 4)));
    // (4, 3) was queued by the first call. Dealing with it again would put the same cubes into the
    // list twice.
    EXPECT_FALSE(board->dealSingleCube(at(4, 3)));
    EXPECT_EQ(board->getRemoveVec().size(), 3u);
}

TEST_F(GameLayerMatch, SilverNextToAMatchGoesWithItButNotNextToABlastTarget) {
    start(quietBoardWith({{{4, 3}, "a"}, {{4, 4}, "a"}, {{4, 5}, "a"}, {{3, 4}, "s"}, {{7, 0}, "s"}}));
    ASSERT_TRUE(board->dealSingleCube(at(4, 4)));
    // The way of removal is what counts: the match at (4, 4) takes the silver above it, while this
    // cube, which carries another way, leaves the silver at (7, 0) alone.
    at(7, 1)->setDismissWay(BLOCKSPLASHWAY_DEFAULT);  // a blast target beside the other silver
    board->addCubeToRemoveVec({at(7, 1)});
    board->addAllSilverBeforDismiss();
    EXPECT_TRUE(at(3, 4)->isWillRemoveLater());
    EXPECT_FALSE(at(7, 0)->isWillRemoveLater());
}

// Both boards of three lie side by side, the shape that clears for coloured cubes, and are tried
// from the middle.
TEST_F(GameLayerMatch, SilverSuperAndCollectableCubesNeverStartARun) {
    start(quietBoardWith({{{4, 3}, "s"}, {{4, 4}, "s"}, {{4, 5}, "s"}, {{6, 3}, "k"}, {{6, 4}, "k"}, {{6, 5}, "k"}}));
    EXPECT_FALSE(board->dealSingleCube(at(4, 4)));
    EXPECT_FALSE(board->dealSingleCube(at(6, 4)));
}

TEST_F(GameLayerMatch, AMovedCubeQueuedByAnEarlierOneStillClearsItsCrossingRun) {
    // (4, 3) queues (4, 4) with its line; the column below (4, 4) only runs through (4, 4).
    start(quietBoardWith({{{4, 3}, "a"}, {{4, 4}, "a"}, {{4, 5}, "a"}, {{5, 4}, "a"}, {{6, 4}, "a"}}));
    // The order matters: (4, 3) comes first and queues (4, 4), so the column has to be found from
    // a cube that is already flagged.
    board->getMovedVec() = {at(4, 3), at(4, 4)};
    board->loopAllCubeCanDismiss(0);
    for (const auto& [line, row] : std::vector<std::pair<int, int>>{{4, 3}, {4, 4}, {4, 5}, {5, 4}, {6, 4}}) {
        // No settle() is needed here: the cubes are gone from the lookup as soon as the loop
        // returns.
        EXPECT_EQ(at(line, row), nullptr) << line << "," << row;
    }
}
