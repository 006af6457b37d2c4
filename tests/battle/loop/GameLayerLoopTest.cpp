#include <algorithm>

#include "LoopFixture.h"
#include "battle/CubeSprite.h"
#include "data/ItemDropDataModel.h"
#include "engine/services/Random48.h"
#include "engine/services/WallClock.h"

namespace {

// Three waves: the a-run at the bottom falls cols 0-2 by one, which lines up b at cols 1-3; that
// fall lines up c at cols 3-5. Collectables fill the rest, so nothing else matches; the d cubes in
// the right columns leave a move, so the board is not reshuffled afterwards.
std::vector<std::string> cascadeBoard() {
    return {"kkkkkkkdk", "kkkkkkkdk", "kkkkkkkkd", "kkkkkkkkk", "kkkkkkkkk",
            "kkkkkkkkk", "kkkkkkkkk", "kbbckkkkk", "aaabcckkk"};
}


}  // namespace

TEST_F(LoopTest, ThreeWaveCascadePlaysRisingSoundsAndMultipliesScores) {
    start(cascadeBoard());
    settle();
    EXPECT_EQ(menu.scoreAdds, (std::vector<int>{10, 10, 10, 20, 20, 20, 30, 30, 30}));
    const std::vector<std::string> sounds = playedEffects();
    std::vector<std::string> removal;
    std::copy_if(sounds.begin(), sounds.end(), std::back_inserter(removal),
                 [](const std::string& s) { return s.find("tongyongxiaochu_") != std::string::npos; });
    EXPECT_EQ(removal, (std::vector<std::string>{"sound/tongyongxiaochu_1.mp3", "sound/tongyongxiaochu_2.mp3",
                                                 "sound/tongyongxiaochu_3.mp3"}));
    // The cascade was one move: the end-of-move work ran once.
    EXPECT_EQ(board->getMovesMade(), 1);
    EXPECT_EQ(cells.buffChanges, 1);
    EXPECT_EQ(board->getTotalWaves(), 3);
    EXPECT_EQ(board->getWave(), 0);
    // Refilled from the top by each column's kind.
    EXPECT_EQ(kinds()[0].substr(0, 6), "eefefe");
}

TEST_F(LoopTest, RemovedCubeScoresTheIceBelowIt) {
    cells.ice[{8, 0}] = 20;
    cells.ice[{8, 1}] = 20;
    start(cascadeBoard());
    settle();
    ASSERT_GE(menu.scoreAdds.size(), 3u);
    // 10 + 20 x (wave 0 + 1) on the two iced cells, 10 on the third.
    std::vector<int> first(menu.scoreAdds.begin(), menu.scoreAdds.begin() + 3);
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<int>{10, 30, 30}));
    EXPECT_EQ(cells.mapHits, 9);
}

TEST_F(LoopTest, HintAfterMoreThanFiveIdleSecondsClearedByATouch) {
    std::vector<std::string> board0 = deadBoard();
    board0[4][3] = board0[4][4] = 'a';
    board0[3][5] = 'a';
    start(board0);
    step(2);
    ASSERT_TRUE(board->isStable());
    engine::WallClock::advance(5);
    step(2);
    EXPECT_TRUE(board->getRemindVec().empty());
    engine::WallClock::advance(1);
    step(1);
    ASSERT_EQ(board->getRemindVec().size(), 3u);
    for (CubeSprite* cube : board->getRemindVec()) EXPECT_TRUE(cube->isCubeInRemindMode());
    CubeSprite* hinted = board->getRemindVec().front();
    tap(LoopCells::centre(0, 0));
    EXPECT_TRUE(board->getRemindVec().empty());
    EXPECT_FALSE(hinted->isCubeInRemindMode());
}

TEST_F(LoopTest, BoardWithoutMoveIsReshuffledAtOnce) {
    start(deadBoard());
    ASSERT_FALSE(board->findPossibleMove().exists());
    step(2);
    EXPECT_TRUE(board->findPossibleMove().exists());
    EXPECT_NE(kinds(), deadBoard());
    EXPECT_EQ(levelEnds, 0);
    settle();
    EXPECT_FALSE(board->isLevelOver());
}

TEST_F(LoopTest, BoardThatCannotBeReshuffledEndsTheLevelOnce) {
    // Two cubes of each of three colours among collectables: no kind reaches three.
    start({"kkkkkkkkk", "kkkkkkkkk", "kkkkkkkkk", "kkkkkkkkk", "kkkkkkkkk", "kkkkkkkkk", "kkkkkkkkk",
           "kabckkkkk", "kcabkkkkk"});
    const std::vector<std::string> before = kinds();
    stepSeconds(2);
    EXPECT_TRUE(board->isLevelOver());
    EXPECT_EQ(levelEnds, 1);
    stepSeconds(2);
    EXPECT_EQ(levelEnds, 1);
    EXPECT_EQ(kinds(), before);
}

// New cubes draw their kinds spawn cell by spawn cell, the lowest new cube of a column first.
TEST_F(LoopTest, RefillDrawsEachColumnsChancesInSpawnOrder) {
    setRefillChances("200:10;201:10;202:10", 50);
    std::vector<std::string> lines = deadBoard();
    lines[0] = lines[1] = ".........";
    engine::Random48::seed(kSeed);
    start(lines);
    board->dropNewCubes(false);

    ItemDropDataModel::getInstance()->reCoverData();
    engine::Random48::seed(kSeed);
    std::string top(9, '?'), second(9, '?');
    for (int row = 0; row < 9; ++row) {
        for (std::string* line : {&second, &top}) {
            const std::vector<int> drawn = ItemDropDataModel::getInstance()->drawEntry(kLevel, row);
            ASSERT_EQ(drawn.size(), 2u);
            (*line)[row] = static_cast<char>('a' + drawn[0] - 200);
        }
    }
    EXPECT_EQ(kinds()[0], top);
    EXPECT_EQ(kinds()[1], second);
    EXPECT_NE(top + second, std::string(18, top[0]));
}
