/*
 * Checks which step the guide manager puts on screen, given the stored progress, the step asked
 * for and the place the request comes from. The cases install a table of rows, set the stored step
 * and call CheckNewbieGuide, then read the overlay and the step left in the save. The manager's
 * skip flag and the result screen's mark are shared state, so each case sets both before the call.
 */
#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "battle/GameResultLayerStatics.h"
#include "battle/NewbieGuideMgr.h"
#include "battle/guide/NewbieGuideLayer.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Node.h"
#include "support/battle/GuideSteps.h"

namespace {

using NewbieGuideMgrTest = GuideFixture;

// Level 1: the battle chain 10-11-12 and the home-map chain 13-14. Level 2: the battle chain
// 20-23. Level 3: the battle step 30 and a home-map chain 31-32 whose first row waits 1.5 s.
// Level 4 has no rows. Step 2 is the gift.
std::vector<NewbieElem> tutorial() {
    std::vector<NewbieElem> rows = {GuideSteps::row(2, 0, 0)};
    const std::vector<std::pair<int, int>> chains = {{10, 1}, {11, 1}, {12, 0}, {13, 1}, {14, 0}, {20, 1}, {21, 1},
                                                     {22, 1}, {23, 0}, {30, 0}, {31, 1}, {32, 0}};
    for (const auto& [id, haveNext] : chains) rows.push_back(GuideSteps::row(id, 4, 3, haveNext));
    // The gift is row 0, so index 11 is the eleventh entry of the chain list. A row added before
    // step 31 shifts this index.
    rows[11].delayPrev = 1500;  // step 31
    return rows;
}

TEST_F(NewbieGuideMgrTest, ChoosesTheDueStepByProgressAndPosition) {
    struct Case {
        const char* what;
        int stored;
        int id;
        NewbieStartPos pos;
        bool skip;
        bool atTheWin;  // the result screen's next-level mark equals the highest passed level
        int shown;      // 0: none
        int storedAfter;
    };
    // A chain left part-way starts again from its first row, and the save goes back with it: 12 to
    // 10, 24 to 20, 14 to 13. A stored step that is ten past the one asked for, such as 30 against
    // 20, shows nothing and stays. The skipped chain 13-14 also shows nothing, but moves the save
    // to 15, just past its last row.
    const Case cases[] = {
        {"past the level", 25, 10, NEWBIE_START_BATTLE, false, false, 0, 25},
        {"left mid-chain", 12, 10, NEWBIE_START_BATTLE, false, false, 10, 10},
        {"replay after the chain", 24, 20, NEWBIE_START_BATTLE, false, false, 20, 20},
        {"ten past", 30, 20, NEWBIE_START_BATTLE, false, false, 0, 30},
        {"no row at L x 10", 40, 40, NEWBIE_START_BATTLE, false, false, 0, 40},
        {"home map in the battle chain", 11, 11, NEWBIE_START_MAIN, false, false, 0, 11},
        {"home map in the next chain", 14, 14, NEWBIE_START_MAIN, false, false, 13, 13},
        {"a waiting chain before the win", 32, 32, NEWBIE_START_MAIN, false, false, 0, 32},
        {"a waiting chain at the win", 32, 32, NEWBIE_START_MAIN, false, true, 31, 31},
        {"skipped chain", 13, 13, NEWBIE_START_CONTINUE, true, false, 0, 15},
        {"the gift long after", 40, 2, NEWBIE_START_CONTINUE, false, false, 0, 40},
        {"the gift on a fresh save", 2, 2, NEWBIE_START_CONTINUE, false, false, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useSteps(tutorial());
        setStoredStep(c.stored);
        NewbieGuideMgr::Instance()->setCanJumpStep(c.skip);
        GameResultLayerStatics::isOpenGate = c.atTheWin ? UserDataModel::getInstance()->getMaxPassedBarrier() : -1;
        NewbieGuideMgr::Instance()->CheckNewbieGuide(c.id, c.pos);
        NewbieGuideLayer* shown = onScreen();
        EXPECT_EQ(shown ? shown->getStep() : 0, c.shown);
        EXPECT_EQ(storedStep(), c.storedAfter);
        if (shown) shown->removeFromParent();
    }
    // The mark is static and would otherwise carry over into later tests.
    GameResultLayerStatics::isOpenGate = -1;
}

TEST_F(NewbieGuideMgrTest, WithoutAnOverlayEverySwapPassesAndTheBoardsCallsDoNothing) {
    useSteps(tutorial());
    NewbieGuideMgr* guide = NewbieGuideMgr::Instance();
    // Both points are far off any board, so a pass here means that the positions are not looked
    // at.
    EXPECT_TRUE(guide->canExchange(engine::Vec2(-500, 3), engine::Vec2(9000, 9000)));
    guide->TouchOver();
    // The flag stays false because no step was closed; the same call with a guided drag on screen
    // sets it.
    EXPECT_FALSE(guide->getIsTouchOver());
    guide->BattleCheckNewbieGuide();
    EXPECT_EQ(onScreen(), nullptr);
    // Any child under the guide tag counts as a step on screen, but only an overlay gates swaps.
    scene->addChild(engine::Node::create(), NewbieGuideMgr::kGuideLayerTag, NewbieGuideMgr::kGuideLayerTag);
    EXPECT_TRUE(guide->isGuideExist());
    EXPECT_TRUE(guide->canExchange(engine::Vec2(0, 0), engine::Vec2(1, 1)));
}

TEST_F(NewbieGuideMgrTest, AFreshManagerHasBothFlagsClearAndTheShippedTables) {
    // Swaps in the shipped rows, which must hold step 10 and at least one gift.
    GuideSteps::useShipped();
    EXPECT_FALSE(NewbieGuideMgr::Instance()->getCanJumpStep());
    EXPECT_FALSE(NewbieGuideMgr::Instance()->getIsTouchOver());
    EXPECT_NE(NewbieModel::getInstance()->getData(10), nullptr);
    EXPECT_GT(NewPlayerGiftModel::getInstance()->size(), 0u);
}

}  // namespace
