#include <algorithm>

#include "LoopFixture.h"
#include "battle/CubeSprite.h"
#include "battle/NewbieGuideMgr.h"
#include "battle/guide/NewbieGuideLayer.h"
#include "data/ItemDropDataModel.h"
#include "data/WanDouLiHeModel.h"
#include "data/player/UserDataModel.h"
#include "engine/services/Random48.h"
#include "engine/services/WallClock.h"
#include "support/battle/GuideSteps.h"

namespace {

// Three waves: the a-run at the bottom falls cols 0-2 by one, which lines up b at cols 1-3; that
// fall lines up c at cols 3-5. Collectables fill the rest, so nothing else matches; the d cubes in
// the right columns leave a move, so the board is not reshuffled afterwards.
std::vector<std::string> cascadeBoard() {
    return {"kkkkkkkdk", "kkkkkkkdk", "kkkkkkkkd", "kkkkkkkkk", "kkkkkkkkk",
            "kkkkkkkkk", "kkkkkkkkk", "kbbckkkkk", "aaabcckkk"};
}

// Two moves, each clearing one run of three without a cascade: swapping (1, 7) up lines up a at
// (0, 5)-(0, 7), whose refill e f e matches nothing; swapping (3, 5) down lines up a at
// (4, 3)-(4, 5), and the columns above fall by one without lining anything up.
std::vector<std::string> twoQuietMovesBoard() {
    std::vector<std::string> lines = deadBoard();
    lines[0][5] = lines[0][6] = lines[1][7] = 'a';
    lines[4][3] = lines[4][4] = lines[3][5] = 'a';
    return lines;
}

long collectablesOnBoard(const std::vector<std::string>& kinds) {
    long n = 0;
    for (const std::string& line : kinds) n += std::count(line.begin(), line.end(), 'k');
    return n;
}

}  // namespace

// A move of one wave is a move like a cascade: the end-of-move work runs once for it.
TEST_F(LoopTest, SingleWaveMoveRunsTheEndOfMoveWorkOnce) {
    // A guided swap closes step 11; the settle check then shows step 12.
    GuideSteps::use({GuideSteps::wholeScreenDrag(11), GuideSteps::row(12, 4, 3)});
    NewbieGuideMgr::Instance()->CheckNewbieGuide(11, NEWBIE_START_CONTINUE);
    start(twoQuietMovesBoard());
    settle();
    ASSERT_EQ(board->getTotalWaves(), 0);
    swapAndSettle(1, 7, 0, 7);
    EXPECT_EQ(board->getTotalWaves(), 1);
    EXPECT_EQ(menu.scoreAdds, (std::vector<int>{10, 10, 10}));
    EXPECT_EQ(menu.cutCalls, 1);
    EXPECT_EQ(board->getMovesMade(), 1);
    EXPECT_EQ(cells.buffChanges, 1);
    ASSERT_NE(GuideSteps::onScreen(), nullptr);
    EXPECT_EQ(GuideSteps::onScreen()->getStep(), 12);
    EXPECT_EQ(UserDataModel::getInstance()->getUserData().step, 12);
    EXPECT_FALSE(NewbieGuideMgr::Instance()->getIsTouchOver());
    EXPECT_EQ(menu.gameOverTests, 1);
    EXPECT_EQ(board->getWave(), 0);
}

// The only collectable is due by move 2 at the latest and its chance is 0, so no roll brings it
// in earlier: the refill of move 1 holds none, the refill of move 2 brings it.
TEST_F(LoopTest, CollectableArrivesAtItsLatestMoveWithoutChance) {
    WANDOULIHEDATASTR row;
    row.checkpointId = kLevel;
    row.wandou_num = 1;
    row.wandou_id = kCollectableKind;
    row.wandou_rand = "0";
    row.wandou_step = "2";
    WanDouLiHeModel::getInstance()->setData({row});
    start(twoQuietMovesBoard());
    settle();

    swapAndSettle(1, 7, 0, 7);
    ASSERT_EQ(board->getMovesMade(), 1);
    EXPECT_EQ(board->getCollectablesDropped(), 0);
    EXPECT_EQ(collectablesOnBoard(kinds()), 0);

    swapAndSettle(3, 5, 4, 5);
    ASSERT_EQ(board->getMovesMade(), 2);
    EXPECT_EQ(board->getCollectablesDropped(), 1);
    EXPECT_EQ(collectablesOnBoard(kinds()), 1);
}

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
    EXPECT_EQ(menu.resultCalls, 0);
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
    EXPECT_EQ(menu.resultCalls, 1);
    stepSeconds(2);
    EXPECT_EQ(menu.resultCalls, 1);
    EXPECT_EQ(kinds(), before);
}

// A board that no deal can help stays stable from frame to frame once the level has ended: the
// bonus time of a won level waits for a stable board at its own pace, and would never find one if
// every other frame tried the deal again.
TEST_F(LoopTest, BoardThatCannotBeReshuffledStaysStable) {
    start({"kkkkkkkkk", "kkkkkkkkk", "kkkkkkkkk", "kkkkkkkkk", "kkkkkkkkk", "kkkkkkkkk", "kkkkkkkkk",
           "kabckkkkk", "kcabkkkkk"});
    stepSeconds(1);
    ASSERT_TRUE(board->isLevelOver());
    for (int frame = 0; frame < 10; ++frame) {
        step(1);
        EXPECT_TRUE(board->isStable()) << "frame " << frame;
    }
    stepSeconds(5);
    EXPECT_EQ(menu.resultCalls, 1);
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

// The collectable reaching the exit of column 1 leaves the board with its score, and the next
// collectable comes in at once through the refill.
TEST_F(LoopTest, CollectableLeavesAtItsExitAndTheNextOneFollows) {
    WANDOULIHEDATASTR row;
    row.checkpointId = kLevel;
    row.wandou_num = 2;
    row.wandou_id = kCollectableKind;
    row.wandou_rand = "0;0";
    row.wandou_step = "100;100";
    row.wandou_dropLines = "1";
    WanDouLiHeModel::getInstance()->setData({row});
    std::vector<std::string> lines = deadBoard();
    lines[4][3] = lines[4][4] = lines[3][5] = 'a';  // a move, so the board is not reshuffled
    lines[7][0] = 'k';
    lines[8][0] = '.';
    start(lines);
    ASSERT_EQ(board->getExitCells().size(), 1u);
    EXPECT_EQ(board->getCollectablesDropped(), 1);

    board->dropNewCubes(true);
    settle();
    EXPECT_EQ(std::count(menu.scoreAdds.begin(), menu.scoreAdds.end(), kCollectableScore), 1);
    EXPECT_EQ(board->getCollectablesDropped(), 2);
    ASSERT_NE(at(0, 0), nullptr);
    EXPECT_EQ(at(0, 0)->getCubeType(), CUBETYPE_COLLECTABLE);
    ASSERT_NE(at(8, 0), nullptr);
    EXPECT_NE(at(8, 0)->getCubeType(), CUBETYPE_COLLECTABLE);
}

// Column 0 ends in a portal whose exit tops column 8: its cubes pass through, the lowest first,
// and keep their order; column 0 is refilled from above.
TEST_F(LoopTest, CubesFallThroughAPortalInOrder) {
    cells.addPortal({8, 0}, {0, 8});
    std::vector<std::string> lines = deadBoard();
    for (std::string& line : lines) line[8] = '.';
    start(lines);
    std::string column0;
    for (const std::string& line : kinds()) column0 += line[0];
    board->dropNewCubes(true);
    std::string column8;
    for (const std::string& line : kinds()) column8 += line[8];
    EXPECT_EQ(column8, column0);
    EXPECT_EQ(board->getNextPosInfoWithLineRow(8, 0).type, 0);
    settle();
    for (const std::string& line : kinds()) EXPECT_EQ(line.find('.'), std::string::npos) << line;
}

// As in the shipped levels, the portal's exit lies below its entrance in the same column, across
// two missing cells: the entrance (2, 3) leads to the exit (5, 3). The cubes above the entrance
// come out at the exit in their order and fall to the bottom; the new cubes of column 3 follow
// them, the first through the portal to the exit. The passage is a portal step even downward: a
// straight step only carries a cube down from where it stands, so it could not leave out the
// missing cells between the entrance and the exit.
TEST_F(LoopTest, CubesFallThroughAPortalWhoseExitLiesBelowItsEntrance) {
    cells.holes = {{3, 3}, {4, 3}};
    cells.addPortal({2, 3}, {5, 3});
    std::vector<std::string> lines = deadBoard();
    for (int line = 3; line < 9; ++line) lines[line][3] = '.';
    start(lines);
    const FallMove passage = board->getNextPosInfoWithLineRow(2, 3);
    EXPECT_EQ(passage.type, MOVESTEP_PORTAL);
    EXPECT_EQ(passage.cell, (CUBELINEROWDATA{5, 3}));
    CubeSprite* lowest = at(2, 3);

    board->dropNewCubes(true);
    std::string column3;
    for (const std::string& line : kinds()) column3 += line[3];
    // Refill kind of row 3: e. Old cubes from the top: d f d.
    EXPECT_EQ(column3, "eee..edfd");
    EXPECT_EQ(at(8, 3), lowest);
}
