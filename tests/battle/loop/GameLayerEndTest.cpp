#include <algorithm>

#include "LoopFixture.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "battle/CubeSprite.h"
#include "battle/GameEffectLayer.h"
#include "battle/GameMenuLayer.h"
#include "data/BarrierModel.h"
#include "engine/services/WallClock.h"

namespace {

// One quiet move: swapping (1, 7) up lines up a at (0, 5)-(0, 7); the board keeps other moves.
std::vector<std::string> oneMoveBoard() {
    std::vector<std::string> lines = deadBoard();
    lines[0][5] = lines[0][6] = lines[1][7] = 'a';
    lines[4][3] = lines[4][4] = lines[3][5] = 'a';
    return lines;
}

class GameLayerEnd : public LoopTest {
protected:
    // Refills of four colours at random: a column refilled with one colour would cascade for ever
    // once bonus time empties it.
    void SetUp() override {
        LoopTest::SetUp();
        setRefillChances("202:10;203:10;204:10;205:10", 0);
    }
    void drag(int line, int row, int toLine, int toRow) {
        touchBegan(LoopCells::centre(line, row));
        touchMoved(LoopCells::centre(toLine, toRow));
        touchEnded(LoopCells::centre(toLine, toRow));
        step();
    }
    void gameOver() { NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::ONGAMEOVER); }
    // Frames until `done` holds, at most `seconds` (bonus time with its cascades can take half a
    // minute); answers the frames run.
    template <class Done>
    int stepUntil(Done done, double seconds = 120) {
        int frames = 0;
        while (!done() && frames < seconds * 60) {
            step();
            ++frames;
        }
        return frames;
    }
    long specialsOnBoard() const {
        const auto& cubes = board->getCubeVec();
        return std::count_if(cubes.begin(), cubes.end(),
                             [](const CubeSprite* cube) { return cube->getCubeKindAfterDismiss() > DISMISS_NORMAL; });
    }
    long bonusScores() const { return std::count(menu.scoreAdds.begin(), menu.scoreAdds.end(), 2500); }
};

}  // namespace

TEST_F(GameLayerEnd, ALossShowsItsResultHalfASecondAfterTheLastAnimation) {
    menu.steps = 1;
    menu.overWhenOutOfMoves = true;
    start(oneMoveBoard());
    settle();
    drag(1, 7, 0, 7);
    stepUntil([this] { return board->isLevelOver() && !board->isResultPending(); });
    ASSERT_TRUE(board->isLevelOver());
    EXPECT_EQ(menu.resultCalls, 0);
    stepSeconds(0.45);
    EXPECT_EQ(menu.resultCalls, 0);
    stepSeconds(0.1);
    EXPECT_EQ(menu.resultCalls, 1);
    EXPECT_EQ(bonusScores(), 0);
}

// The wraps fire with their cascades, then each remaining move makes a bonus cube worth 2500
// that fires in turn; only then does the result show.
TEST_F(GameLayerEnd, AWinWithThreeMovesFiresTheWrapsThenThreeBonusCubesThenShowsTheResult) {
    menu.steps = 3;
    menu.conditionReached = true;
    start(oneMoveBoard());
    at(6, 1)->setCubeKindAfterDismiss(DISMISS_WRAP);
    at(6, 7)->setCubeKindAfterDismiss(DISMISS_WRAP);
    settle();
    ASSERT_EQ(specialsOnBoard(), 2);
    gameOver();
    const int wavesBefore = board->getTotalWaves();
    stepUntil([this] { return bonusScores() > 0; });
    EXPECT_GT(board->getTotalWaves(), wavesBefore);  // the wraps went first
    EXPECT_EQ(bonusScores(), 3);
    EXPECT_EQ(specialsOnBoard(), 3);
    EXPECT_EQ(menu.steps, 0);
    EXPECT_EQ(menu.resultCalls, 0);
    stepUntil([this] { return menu.resultCalls > 0; });
    EXPECT_EQ(menu.resultCalls, 1);
    EXPECT_EQ(specialsOnBoard(), 0);
    EXPECT_EQ(bonusScores(), 3);
    EXPECT_TRUE(board->getBonusVec().empty());
}

TEST_F(GameLayerEnd, TouchesInBonusTimeDoNothingAndASecondGameOverChangesNothing) {
    menu.steps = 2;
    menu.conditionReached = true;
    start(oneMoveBoard());
    settle();
    gameOver();
    stepUntil([this] { return !board->isResultPending(); });
    CubeSprite* moving = at(1, 7);
    const int cuts = menu.cutCalls;
    drag(1, 7, 0, 7);
    EXPECT_EQ(board->getFirstSwapCube(), nullptr);
    EXPECT_EQ(at(1, 7), moving);
    EXPECT_EQ(menu.cutCalls, cuts);
    const int tests = menu.gameOverTests;
    stepUntil([this] { return menu.resultCalls > 0; });
    gameOver();
    stepSeconds(3);
    EXPECT_EQ(menu.resultCalls, 1);
    EXPECT_EQ(menu.gameOverTests, tests);  // no end test after the end
}

// A hint would invite a touch that is no longer taken.
TEST_F(GameLayerEnd, NoHintAfterTheEnd) {
    start(oneMoveBoard());
    settle();
    gameOver();
    stepUntil([this] { return menu.resultCalls > 0; });
    engine::WallClock::advance(10);
    step(2);
    EXPECT_TRUE(board->getRemindVec().empty());
}

TEST_F(GameLayerEnd, AnEndSentByAnotherDisplayIsNotThisLevelsEnd) {
    start(oneMoveBoard());
    settle();
    engine::Node* staleDisplay = engine::Node::create();
    NotificationCenterExtra::getInstance()->postNotification(staleDisplay, ObserverName::ONGAMEOVER);
    EXPECT_FALSE(board->isLevelOver());
    gameOver();
    EXPECT_TRUE(board->isLevelOver());
}

// The board starts with a three-wave cascade; an end announced in its first frame waits for all
// three waves.
TEST_F(GameLayerEnd, AnEndDuringACascadeWaitsForTheWholeCascade) {
    setRefillKinds("efefefef");  // the refill that ends the cascade after its third wave
    start({"kkkkkkkdk", "kkkkkkkdk", "kkkkkkkkd", "kkkkkkkkk", "kkkkkkkkk", "kkkkkkkkk", "kkkkkkkkk", "kbbckkkkk",
           "aaabcckkk"});
    step();
    gameOver();
    int wavesAtResult = -1;
    stepUntil([&] {
        if (menu.resultCalls > 0 && wavesAtResult < 0) wavesAtResult = board->getTotalWaves();
        return menu.resultCalls > 0;
    });
    EXPECT_EQ(wavesAtResult, 3);
}

// A special under a buff that forbids matching stays through every wave; bonus time must end
// anyway.
TEST_F(GameLayerEnd, BonusTimeEndsWithASpecialThatNoWaveCanTake) {
    menu.steps = 1;
    menu.conditionReached = true;
    cells.pins.insert({8, 4});
    start(oneMoveBoard());
    at(8, 4)->setCubeKindAfterDismiss(DISMISS_LINE);
    settle();
    gameOver();
    stepUntil([this] { return menu.resultCalls > 0; }, 20);
    EXPECT_EQ(menu.resultCalls, 1);
    ASSERT_NE(at(8, 4), nullptr);
    EXPECT_EQ(at(8, 4)->getCubeKindAfterDismiss(), DISMISS_LINE);
}

// With the real display and effects layer: the clears of the winning move count before the end
// test, so the move that completes the goal ends the level won.
TEST_F(GameLayerEnd, TheWinningMovesOwnClearsCount) {
    auto rules = std::make_unique<BarrierElem>();
    rules->ID = kLevel;
    rules->AWARDTYPE = 1;
    rules->STEP = 10;
    rules->AWARD = "200;3";
    rules->ONESTAR = 10;
    rules->TWOSTAR = 1000;
    rules->THREESTAR = 2000;
    BarrierModel::getInstance()->clear();
    BarrierModel::getInstance()->setData(std::move(rules));
    start(oneMoveBoard());
    GameMenuLayer* display = GameMenuLayer::create(kLevel);
    scene->addChild(display);
    GameEffectLayer* effects = GameEffectLayer::create();
    effects->setMenuLayer(display);
    scene->addChild(effects);
    board->setMenuLayer(display);
    board->setEffectLayer(effects);
    settle();
    drag(1, 7, 0, 7);
    stepUntil([display] { return display->getOutcome().shown; });
    EXPECT_EQ(display->getRemainingCount(200), 0);
    EXPECT_TRUE(display->getOutcome().won);
    // The nine moves left became bonus cubes of 2500 each: three stars.
    EXPECT_EQ(display->getStepNum(), 0);
    EXPECT_EQ(display->getOutcome().stars, 3);
    BarrierModel::getInstance()->clear();
}
