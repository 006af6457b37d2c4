/*
 * Checks the path from a touch to a finished swap. Two taps or one drag pick a pair, the board
 * asks the cells and the tutorial whether the swap is allowed, exchanges the places at once and
 * lets the cubes travel. Settling the pair then keeps the swap or takes it back, and counts a move
 * only for a match. The other tests cover the free swap item, undo, touches during an animation
 * and the pointers to the selected cube, which have to be dropped when that cube leaves the board.
 */
#include <algorithm>

#include "BoardFixture.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "battle/CubeSprite.h"
#include "battle/NewbieGuideMgr.h"
#include "battle/guide/NewbieGuideLayer.h"
#include "data/player/UserDataModel.h"
#include "engine/render/Sprite.h"
#include "engine/services/NotificationCenter.h"
#include "support/battle/GuideSteps.h"

namespace {

// No run anywhere, and none after swapping (4,4) with (4,5) or (6,6) with (6,7).
const std::vector<std::string> kQuietBoard = {
    "a b c d e f a b c", "b c d e f a b c d", "c d e f a b c d e", "d e f a b c d e f", "e f a b c d e f a",
    "f a b c d e f a b", "a b c d e f a b c", "b c d e f a b c d", "c d e f a b c d e",
};

// Swapping (4,4) with (4,5) lines up three "a" in line 4.
const std::vector<std::string> kMatchOnSwap = {
    "a b c d e f a b c", "b c d e f a b c d", "c d e f a b c d e", "d e f a b c d e f", "e f a a c a d b e",
    "f a b c d e f a b", "a b c d e f a b c", "b c d e f a b c d", "c d e f a b c d e",
};

}  // namespace

class GameLayerTouch : public BoardTest {
protected:
    // The finger stays down, so a test can go on moving it; a test that needs the end of the touch
    // sends it itself.
    void drag(int line, int row, int toLine, int toRow) {
        touchBegan(pointOf(line, row));
        touchMoved(pointOf(toLine, toRow));
        step();
    }
};

TEST_F(GameLayerTouch, TapThenTapOnANeighbourSwaps) {
    start(kQuietBoard);
    CubeSprite* first = at(4, 4);
    CubeSprite* second = at(4, 5);
    tapCell(4, 4);
    EXPECT_EQ(board->getTapSelectedCube(), first);
    EXPECT_TRUE(board->getHighlight()->isVisible());

    tapCell(4, 5);
    EXPECT_EQ(board->getFirstSwapCube(), first);
    EXPECT_EQ(board->getSecondSwapCube(), second);
    EXPECT_EQ(board->getTapSelectedCube(), nullptr);
    EXPECT_TRUE(board->isCheckPending());
    EXPECT_EQ(board->getTouchState(), GameLayer::TouchState::Swapped);
    // The cubes have changed cells although they have not moved yet; their positions are right
    // only after settle().
    EXPECT_EQ(at(4, 5), first);
    EXPECT_EQ(at(4, 4), second);
    settle();
    EXPECT_EQ(first->getPosition(), pointOf(4, 5));
    EXPECT_EQ(second->getPosition(), pointOf(4, 4));
}

TEST_F(GameLayerTouch, TapOnANonNeighbourSelectsItAndTheNextNeighbourSwapsWithIt) {
    start(kQuietBoard);
    CubeSprite* far = at(6, 6);
    tapCell(4, 4);
    tapCell(6, 6);
    // A tap too far away moves the selection to the new cube and swaps nothing.
    EXPECT_EQ(board->getTapSelectedCube(), far);
    EXPECT_EQ(board->getSecondSwapCube(), nullptr);
    EXPECT_EQ(at(4, 4)->getLineNum(), 4);

    tapCell(6, 7);
    EXPECT_EQ(board->getFirstSwapCube(), far);
    EXPECT_EQ(at(6, 7), far);
}

TEST_F(GameLayerTouch, OneSwapPerDrag) {
    start(kQuietBoard);
    CubeSprite* dragged = at(4, 4);
    drag(4, 4, 4, 5);
    EXPECT_EQ(at(4, 5), dragged);
    EXPECT_EQ(board->getTouchState(), GameLayer::TouchState::Swapped);
    settle();

    // The finger goes on into the next cell: the same touch swaps nothing more.
    touchMoved(pointOf(4, 6));
    // The state stays at Swapped until the finger is lifted, which is what blocks a second swap.
    step();
    EXPECT_EQ(at(4, 5), dragged);
    touchEnded(pointOf(4, 6));
    step();
    // Lifting the finger after a swap must not count as a tap on the cell below it.
    EXPECT_EQ(board->getTapSelectedCube(), nullptr);
}

TEST_F(GameLayerTouch, DragOutsideEveryNeighbourSwapsNothing) {
    start(kQuietBoard);
    touchBegan(pointOf(4, 4));
    // (6, 6) is two lines and two rows away, so the touch has left its cube without reaching a
    // neighbour.
    touchMoved(pointOf(6, 6));
    step();
    EXPECT_EQ(board->getTouchState(), GameLayer::TouchState::LeftCube);
    EXPECT_FALSE(board->isCheckPending());
    EXPECT_EQ(at(4, 4)->getLineNum(), 4);
}

TEST_F(GameLayerTouch, SwapBonusIsHalvedForEachCube) {
    std::vector<std::string> lines = kQuietBoard;
    // The "2" tokens make both cubes specials, which is what earns a swap bonus.
    lines[4] = "e f a b c2 d2 e f a";
    start(lines);
    tapCell(4, 4);
    tapCell(4, 5);
    // A bonus of 25 for a line and a column gives each cube 12.
    EXPECT_EQ(at(4, 5)->getScore(), kLineScore + 12);
    // 25 / 2 is cut to 12 for each cube, so the pair gets 24 in all. The bonus is there before the
    // swap is settled.
    EXPECT_EQ(at(4, 4)->getScore(), kLineScore + 12);
}

TEST_F(GameLayerTouch, ASwapWithoutMatchSwapsBackAndUsesNoMove) {
    start(kQuietBoard);
    CubeSprite* first = at(4, 4);
    EXPECT_FALSE(swapAndSettle(4, 4, 4, 5));
    EXPECT_EQ(at(4, 4), first);
    EXPECT_EQ(menu.cutCalls, 0);
    EXPECT_EQ(board->getFirstSwapCube(), nullptr);
    EXPECT_FALSE(board->getHighlight()->isVisible());
    // The snapshot taken before the swap is the board before it.
    const GAMECUBESTATUS& record = board->getSnapshot()[4 * 9 + 4];
    EXPECT_EQ(record.kind, 202);
    EXPECT_EQ(record.line * 9 + record.row, 4 * 9 + 4);
    // The cells are exchanged back at once, but the cubes need time to travel home before the
    // positions can be compared.
    settle();
    EXPECT_EQ(first->getPosition(), pointOf(4, 4));
}

TEST_F(GameLayerTouch, AMatchingSwapUsesAMoveAndClosesTheGuidedSwap) {
    // The guide step is on screen before the board starts, so that the swap is made under it.
    GuideSteps::use({GuideSteps::wholeScreenDrag(10)});
    NewbieGuideMgr::Instance()->CheckNewbieGuide(10, NEWBIE_START_CONTINUE);
    ASSERT_NE(GuideSteps::onScreen(), nullptr);
    start(kMatchOnSwap);
    EXPECT_TRUE(swapAndSettle(4, 4, 4, 5));
    EXPECT_EQ(menu.cutCalls, 1);
    EXPECT_EQ(GuideSteps::onScreen(), nullptr);
    EXPECT_TRUE(NewbieGuideMgr::Instance()->getIsTouchOver());
    EXPECT_EQ(UserDataModel::getInstance()->getUserData().step, 11);
    EXPECT_EQ(queuedMask(), mask({".........", ".........", ".........", ".........", "..xxx....", ".........",
                                  ".........", ".........", "........."}));
}

TEST_F(GameLayerTouch, FreeSwapStaysWithoutMatchAndIsConsumedEitherWay) {
    start(kQuietBoard);
    int posted = 0;
    // Counts the notifications through a real observer. The count pointer is set before
    // registering, since a call may come at any time after that.
    struct Counter : engine::Ref {
        int* count;
        void onUsed(engine::Ref*) { ++*count; }
    } counter;
    counter.count = &posted;
    NotificationCenterExtra::getInstance()->registeObserver(&counter, ENGINE_CALLFUNCO_SELECTOR(Counter::onUsed),
                                                           ObserverName::ONDAOJU_USED_INGAME, nullptr);
    board->setItemMode(503);
    CubeSprite* first = at(4, 4);
    EXPECT_FALSE(swapAndSettle(4, 4, 4, 5));
    EXPECT_EQ(at(4, 5), first);  // never swapped back
    EXPECT_EQ(menu.cutCalls, 0);
    EXPECT_EQ(menu.itemUses, std::vector<bool>{true});
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(board->getItemMode(), -1);
    EXPECT_TRUE(board->getSnapshot().empty());  // no undo snapshot for a free swap
    // The counter is a local object and must be signed off before it goes out of scope.
    NotificationCenterExtra::getInstance()->removeAll(&counter);
}

// A match costs both: the move is counted and the item is booked as used.
TEST_F(GameLayerTouch, FreeSwapThatMatchesUsesAMove) {
    start(kMatchOnSwap);
    board->setItemMode(503);
    EXPECT_TRUE(swapAndSettle(4, 4, 4, 5));
    EXPECT_EQ(menu.cutCalls, 1);
    EXPECT_EQ(menu.itemUses, std::vector<bool>{true});
}

TEST_F(GameLayerTouch, TwoUndosInARow) {
    start(kQuietBoard);
    // This swap matches nothing and is taken back, but its snapshot stays and is what the first
    // undo uses.
    swapAndSettle(4, 4, 4, 5);
    settle();
    tapCell(2, 2);  // a tap-selected cube that the undo takes away
    ASSERT_NE(board->getTapSelectedCube(), nullptr);

    board->resetStatus();
    EXPECT_EQ(board->getCubeVec().size(), 81u);
    // "c" and "d" are back on their cells from before the swap.
    EXPECT_EQ(at(4, 4)->getCubeKind(), 202);
    EXPECT_EQ(at(4, 5)->getCubeKind(), 203);
    EXPECT_TRUE(board->getSnapshot().empty());
    EXPECT_EQ(board->getTapSelectedCube(), nullptr);
    EXPECT_EQ(cells.mapRestores, 1);
    EXPECT_EQ(cells.buffRestores, 1);

    // With the snapshot used up the second undo keeps the very same cubes, while the cells are
    // asked to restore once more.
    const std::vector<CubeSprite*> rebuilt = board->getCubeVec();
    board->resetStatus();
    EXPECT_EQ(board->getCubeVec(), rebuilt);
    EXPECT_EQ(cells.mapRestores, 2);
    EXPECT_EQ(cells.buffRestores, 2);

    // Touches after the undo read only cubes on the board.
    tapCell(2, 2);
    tapCell(2, 3);
    // (2, 2) held "e", kind 204, and (2, 3) held "f". Finding 204 at (2, 3) shows that the two
    // taps swapped the rebuilt cubes.
    EXPECT_EQ(at(2, 3)->getCubeKind(), 204);
}

TEST_F(GameLayerTouch, ARailBetweenTheCellsBumpsAndRefuses) {
    cells.rails.insert({{4, 4}, {4, 5}});
    start(kQuietBoard);
    CubeSprite* first = at(4, 4);
    tapCell(4, 4);
    tapCell(4, 5);
    EXPECT_EQ(at(4, 4), first);
    EXPECT_EQ(board->getFirstSwapCube(), nullptr);
    EXPECT_FALSE(board->getHighlight()->isVisible());
    // The rail is checked before the snapshot, so a refused swap does not touch the undo state.
    EXPECT_EQ(cells.mapSnapshots, 0);
    const std::vector<std::string> sounds = playedEffects();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "sound/swapfun.mp3"), sounds.end());
}

// One reason at a time stands in the way, at either cell of the pair, and each must drop the
// selection as well as the swap.
TEST_F(GameLayerTouch, VinesAndCellsRefuseTheSwap) {
    struct Case {
        const char* name;
        void (*setUp)(FakeBoardCells&);
    } cases[] = {
        {"vine", [](FakeBoardCells& c) { c.vines.insert({4, 5}); }},
        {"restricting buff", [](FakeBoardCells& c) { c.restricting.insert({4, 4}); }},
        {"cell refuses", [](FakeBoardCells& c) { c.mapRefuses.insert({4, 5}); }},
    };
    for (const Case& c : cases) {
        // Assigns a fresh fake in place, so nothing from the case before is left and its address
        // stays the same.
        cells = FakeBoardCells();
        c.setUp(cells);
        start(kQuietBoard);
        CubeSprite* first = at(4, 4);
        tapCell(4, 4);
        tapCell(4, 5);
        EXPECT_EQ(at(4, 4), first) << c.name;
        EXPECT_EQ(board->getFirstSwapCube(), nullptr) << c.name;
        EXPECT_FALSE(board->getHighlight()->isVisible()) << c.name;
        // The old board has to leave the scene before the next case starts its own.
        board->removeFromParent();
        step();
    }
}

TEST_F(GameLayerTouch, ATutorialRefusalIsNeitherExchangedNorSettled) {
    // A circular hole far from both cubes, still waiting to be built: the gate already applies.
    NewbieElem far = GuideSteps::row(10, 2, 3);
    far.param1 = "10,10;5";
    // The long delay keeps the hole from being built during the test.
    far.delayPrev = 5000;
    GuideSteps::use({far});
    NewbieGuideMgr::Instance()->CheckNewbieGuide(10, NEWBIE_START_CONTINUE);
    start(kMatchOnSwap);
    CubeSprite* first = at(4, 4);
    tapCell(4, 4);
    tapCell(4, 5);
    EXPECT_EQ(at(4, 4), first);
    EXPECT_EQ(board->getFirstSwapCube(), nullptr);
    // Called by hand: the refused pair was never stored, so there is nothing to settle, no move is
    // used and no cube is queued.
    EXPECT_FALSE(board->settleSwapPair());
    EXPECT_EQ(menu.cutCalls, 0);
    EXPECT_EQ(at(4, 4), first);
    EXPECT_TRUE(board->getRemoveVec().empty());
    // Unlike the bump against a rail, this refusal makes no sound.
    EXPECT_TRUE(playedEffects().empty());
}

TEST_F(GameLayerTouch, TouchesWhileAnimatingChangeNothing) {
    start(kQuietBoard);
    tapCell(4, 4);
    tapCell(4, 5);  // both cubes now move for 0.15 s
    // Sent without settle() in between, so it arrives while the pair is still travelling and has
    // to be ignored.
    tapCell(6, 6);
    EXPECT_EQ(board->getTapSelectedCube(), nullptr);
    EXPECT_EQ(board->getTouchState(), GameLayer::TouchState::Swapped);
}

TEST_F(GameLayerTouch, ARemovedCubeLeavesTheTapSelectionAndThePair) {
    start(kQuietBoard);
    tapCell(4, 4);
    CubeSprite* selected = board->getTapSelectedCube();
    ASSERT_NE(selected, nullptr);
    // The board must forget the cube in its selection too. Otherwise the next tap, on its
    // neighbour, would swap with a cube that is gone.
    board->removeCubeFromBoard(selected);
    EXPECT_EQ(board->getTapSelectedCube(), nullptr);
    EXPECT_FALSE(board->getHighlight()->isVisible());
    tapCell(4, 5);  // a fresh selection, no swap with the removed cube
    EXPECT_EQ(board->getFirstSwapCube(), at(4, 5));
    EXPECT_EQ(board->getSecondSwapCube(), nullptr);
}

// The magic cube goes to the touched cube and needs one; neither touch selects a cube.
TEST_F(GameLayerTouch, ASelectedItemGoesToTheTouchedCell) {
    std::vector<std::string> lines = kQuietBoard;
    lines[0][0] = '.';
    start(lines);
    NoteSenders used(ObserverName::ONDAOJU_USED_INGAME);

    board->setItemMode(505);
    tapCell(3, 3);
    EXPECT_NE(at(3, 3)->getCubeKindAfterDismiss(), DISMISS_NORMAL);
    // The first use spent the item and reset the mode, so it has to be chosen again.
    board->setItemMode(505);
    tapCell(0, 0);  // the magic cube needs a cube
    EXPECT_EQ(board->getItemMode(), 505);
    // Only the first touch is announced; the one on the hole adds no entry and leaves the item
    // chosen.
    EXPECT_EQ(used.senders, (std::vector<engine::Ref*>{at(3, 3)}));
    EXPECT_EQ(board->getTapSelectedCube(), nullptr);
}
