#include "battle/buff/BuffFixture.h"

#include <algorithm>
#include <set>

#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "base/ToolFunc.h"
#include "battle/buff/CubeBuff.h"
#include "battle/buff/GameBuffLayer.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"

namespace {

// Stands in for the board: it knows which cells hold a cube and answers the buffs as the board
// does.
class TestBoard : public engine::Ref {
public:
    TestBoard(GameBuffLayer* layer, std::set<int> cubeCells) : cubes(std::move(cubeCells)), layer_(layer) {
        // Registration and removal walk the same table, so a note added there is also taken out in
        // the destructor.
        for (const Answer& answer : answers()) {
            NotificationCenterExtra::getInstance()->registeObserver(this, answer.handler, *answer.key, nullptr);
        }
    }
    ~TestBoard() override {
        // The centre holds this object as an observer, and a board lives only as long as its test.
        // Without the removal, a note in a later test could reach a destroyed board.
        for (const Answer& answer : answers()) {
            NotificationCenterExtra::getInstance()->removeObserver(this, *answer.key);
        }
    }

    // The cells whose cubes a buff may take.
    std::vector<CUBELINEROWDATA> freeCells() const {
        std::vector<CUBELINEROWDATA> cells;
        for (int index : cubes) {
            // An index is line * 9 + row, so 41 gives 41 / 9 = 4 and 41 % 9 = 5, the cell (4, 5).
            // A cube under a buff of any kind is left out.
            if (!layer_->isCubeBuffExist(index / 9, index % 9)) cells.push_back({index / 9, index % 9});
        }
        return cells;
    }
    // The end of a move, as the board runs it.
    void moveEnded() {
        // The free cells are worked out at the moment of the call, so cubes already lost to
        // earlier venom are not offered.
        layer_->allBuffDivide(venomCleared, freeCells());
        // The flag covers one move only; left set, it would hold back the venom in the next move
        // too.
        venomCleared = false;
    }

    std::set<int> cubes;
    bool venomCleared = false;
    std::vector<CUBELINEROWDATA> answered;  // the cells the board chose, (-1, -1) for none

private:
    struct Answer {
        // Points at the name variable itself, which is read through the pointer when registering
        // and removing.
        const char* const* key;
        engine::SEL_CallFuncO handler;
    };
    static std::vector<Answer> answers() {
        return {{&ObserverName::ONBUFF_DUYE_DIVIDE_2, ENGINE_CALLFUNCO_SELECTOR(TestBoard::onDuYeDivide)},
                {&ObserverName::ONBUFF_DUYE_ADDED, ENGINE_CALLFUNCO_SELECTOR(TestBoard::onDuYeAdded)},
                {&ObserverName::ONBUFF_MAOQIU_DIVIDE, ENGINE_CALLFUNCO_SELECTOR(TestBoard::onMaoQiuDivide)},
                {&ObserverName::ONBUFF_MAOQIU_JUMP, ENGINE_CALLFUNCO_SELECTOR(TestBoard::onMaoQiuJump)},
                {&ObserverName::DUYEDISMISSED, ENGINE_CALLFUNCO_SELECTOR(TestBoard::onDuYeDismissed)}};
    }
    // The first neighbour (left, right, up, down) holding a cube that no buff holds; the board
    // ranks cubes by form as well, which these tests do not need.
    CUBELINEROWDATA choose(engine::Ref* sender) {
        // The cast is unchecked: each note in the table that leads here must be sent by a
        // CubeBuff.
        const auto* buff = static_cast<CubeBuff*>(sender);
        CUBELINEROWDATA chosen{-1, -1};
        for (const CUBELINEROWDATA& cell : ToolFunc::getFourCubeAround(buff->getLineNum(), buff->getRowNum())) {
            // Neighbours of an edge cell can lie off the board, and their index would name a real
            // cell elsewhere: (4, 9) gives 45, the same as (5, 0).
            if (!ToolFunc::isLineRowOnBoardInGame(cell.line, cell.row)) continue;
            if (cubes.count(cell.line * 9 + cell.row) && !layer_->isCubeBuffExist(cell.line, cell.row)) {
                chosen = cell;
                break;
            }
        }
        // Recorded even when nothing was found, so a test can tell a buff that asked in vain from
        // one that never asked.
        answered.push_back(chosen);
        return chosen;
    }
    void onDuYeDivide(engine::Ref* sender) {
        const CUBELINEROWDATA cell = choose(sender);
        // With no cell to take, the layer is not called and the venom stays as it was.
        if (cell.line != -1) layer_->duYeDivideTo(static_cast<CubeBuff*>(sender), cell);
    }
    void onDuYeAdded(engine::Ref* sender) {
        const auto* buff = static_cast<CubeBuff*>(sender);
        // The cube goes only when the spread has finished. Until then it stays in the set, but the
        // hidden venom already on its position keeps choose() from picking it.
        cubes.erase(buff->getLineNum() * 9 + buff->getRowNum());
    }
    // Unlike the other two answers, (-1, -1) is passed on as well: a black furball without a free
    // neighbour still has to divide where it stands.
    void onMaoQiuDivide(engine::Ref* sender) { layer_->maoqiuDivideTo(static_cast<CubeBuff*>(sender), choose(sender)); }
    void onMaoQiuJump(engine::Ref* sender) {
        const CUBELINEROWDATA cell = choose(sender);
        if (cell.line != -1) layer_->maoqiuJumpTo(static_cast<CubeBuff*>(sender), cell);
    }
    void onDuYeDismissed(engine::Ref*) { venomCleared = true; }

    GameBuffLayer* layer_;
};

// Adds to the buff fixture the two things these tests share: finding the temporary node of an
// arrival and bringing a furball to the stage in which it jumps.
class BuffEndOfMoveTest : public BuffFixture {
protected:
    unsigned long frame() const { return engine::Director::getInstance()->getTotalFrames(); }
    // The spreading or flying node that a position shows while something arrives.
    static engine::Node* arrivalNode(CubeBuff* position) {
        for (engine::Node* child : position->getChildren()) {
            // An arrival node is known only by not being the picture of an item on the position,
            // so the first such child is returned and null means that nothing is arriving.
            const bool isItemPicture =
                std::any_of(position->getItems().begin(), position->getItems().end(),
                            [child](const BUFFSTR& item) { return item.picture == child; });
            if (!isItemPicture) return child;
        }
        return nullptr;
    }
    // Hits the furball at (line, row) into its last stage and lets the hit end.
    void ripenFurball(int line, int row) {
        buff(line, row)->runDismissAction();
        stepSeconds(0.4);
        // A failed ASSERT leaves only this helper, and the calling test runs on with an unripe
        // furball.
        ASSERT_EQ(buff(line, row)->getBuffStatus(), 2);
    }
};

TEST_F(BuffEndOfMoveTest, VenomSpreadsToTheOneCubeNextToIt) {
    buildBuffLayer({{at(4, 4), "402"}});
    // The cube at (0, 0) is out of the venom's reach and shows later that only the taken cube is
    // lost.
    TestBoard board(layer_, {at(4, 5), at(0, 0)});
    NoteLog log;
    CubeBuff* venom = buff(4, 4);
    CubeBuff* target = buff(4, 5);

    board.moveEnded();
    EXPECT_EQ(log.count(ObserverName::ONBUFF_DUYE_DIVIDE_2), 0);  // queued
    step();
    ASSERT_EQ(log.count(ObserverName::ONBUFF_DUYE_DIVIDE_2), 1);
    EXPECT_EQ(log.of(ObserverName::ONBUFF_DUYE_DIVIDE_2)[0].sender, venom);

    // The new venom is there at once, hidden, so the cube under it is held.
    EXPECT_EQ(target->getBuffType(), BUFF_DUYE);
    // The pending id marks a venom that is on the position but still arriving; it returns to -1
    // when the picture is shown.
    EXPECT_EQ(target->getPendingDuYeId(), kVenom);
    EXPECT_FALSE(target->getItems().back().picture->isVisible());
    EXPECT_TRUE(layer_->isNoMoveBuffExist(4, 5));
    engine::Node* spread = arrivalNode(target);
    ASSERT_NE(spread, nullptr);
    EXPECT_EQ(spread->getLocalZOrder(), 10000);
    EXPECT_TRUE(venom->isBuffInActionMode());
    EXPECT_TRUE(target->isBuffInActionMode());

    // The spread takes 1.0 s; then the board hears of it through the queue and the venom shows.
    stepUntilJustBefore(1.0);
    EXPECT_EQ(log.count(ObserverName::ONBUFF_DUYE_ADDED), 0);
    step(2);
    ASSERT_EQ(log.count(ObserverName::ONBUFF_DUYE_ADDED), 1);
    EXPECT_EQ(log.of(ObserverName::ONBUFF_DUYE_ADDED)[0].sender, target);
    EXPECT_EQ(board.cubes, std::set<int>{at(0, 0)});
    EXPECT_TRUE(target->getItems().back().picture->isVisible());
    EXPECT_EQ(target->getPendingDuYeId(), -1);
    EXPECT_EQ(arrivalNode(target), nullptr);
}

TEST_F(BuffEndOfMoveTest, SourceAndTargetOfASpreadAreBusyForTheirExactTimes) {
    buildBuffLayer({{at(4, 4), "402"}});
    TestBoard board(layer_, {at(4, 5)});
    board.moveEnded();
    step();
    // Taken right after the step that delivered the note, as both busy times count from the
    // answer.
    const double answered = engine::Director::getInstance()->getVirtualTime();
    ASSERT_TRUE(buff(4, 5)->isBuffInActionMode());
    stepUntilJustBefore(1.1);
    EXPECT_TRUE(buff(4, 5)->isBuffInActionMode());
    step();
    EXPECT_FALSE(buff(4, 5)->isBuffInActionMode());
    EXPECT_TRUE(buff(4, 4)->isBuffInActionMode());
    // About 1.1 s have passed by now, so roughly 0.21 s remain. Working from the noted time keeps
    // the rounding of the earlier steps out of the 1.31 s limit.
    stepUntilJustBefore(answered + 1.31 - engine::Director::getInstance()->getVirtualTime());
    EXPECT_TRUE(buff(4, 4)->isBuffInActionMode());
    step();
    EXPECT_FALSE(buff(4, 4)->isBuffInActionMode());
}

// Where the spreading picture starts, seen from the target, and how it is turned.
struct SpreadSide {
    const char* name;
    // The free cube's index, which is where the venom goes; the source is at (4, 4) in every case.
    int cubeCell;
    float x, y;  // in cell sizes
    float rotation;
};

class VenomSpread : public BuffEndOfMoveTest, public ::testing::WithParamInterface<SpreadSide> {};

TEST_P(VenomSpread, ComesFromTheSourcesSide) {
    buildBuffLayer({{at(4, 4), "402"}});
    TestBoard board(layer_, {GetParam().cubeCell});
    board.moveEnded();
    step();
    CubeBuff* target = buff(GetParam().cubeCell / 9, GetParam().cubeCell % 9);
    engine::Node* spread = arrivalNode(target);
    ASSERT_NE(spread, nullptr);
    engine::Size cell;
    ToolFunc::getResourceSize(cell);
    // Half a cell from the target's centre is the edge it shares with the source.
    EXPECT_FLOAT_EQ(spread->getPosition().x, GetParam().x * cell.width);
    EXPECT_FLOAT_EQ(spread->getPosition().y, GetParam().y * cell.height);
    EXPECT_FLOAT_EQ(spread->getRotation(), GetParam().rotation);
}

// Line numbers grow downwards while y grows upwards. A cube at (5, 4) therefore has its source
// above it, and the picture starts at +0.5 cell heights.
INSTANTIATE_TEST_SUITE_P(FourSides, VenomSpread,
                         ::testing::Values(SpreadSide{"source_left", 4 * 9 + 5, -0.5f, 0, 0},
                                           SpreadSide{"source_right", 4 * 9 + 3, 0.5f, 0, 180},
                                           SpreadSide{"source_above", 5 * 9 + 4, 0, 0.5f, 90},
                                           SpreadSide{"source_below", 3 * 9 + 4, 0, -0.5f, -90}),
                         [](const ::testing::TestParamInfo<SpreadSide>& info) { return std::string(info.param.name); });

TEST_F(BuffEndOfMoveTest, AtMostOneVenomSpreadsAMove) {
    buildBuffLayer({{at(0, 0), "402"}, {at(8, 8), "402"}, {at(4, 4), "402"}});
    // Each venom has a free cube of its own, so lack of room cannot be what limits the spread to
    // one.
    TestBoard board(layer_, {at(0, 1), at(8, 7), at(4, 3)});
    NoteLog log;
    board.moveEnded();
    step();
    EXPECT_EQ(log.count(ObserverName::ONBUFF_DUYE_DIVIDE_2), 1);
    int venoms = 0;
    for (const CubeBuff* position : layer_->getAllBuffs()) venoms += position->getBuffType() == BUFF_DUYE;
    // Three at the start and one new; the new one counts at once although its picture is still
    // hidden.
    EXPECT_EQ(venoms, 4);
}

TEST_F(BuffEndOfMoveTest, NoVenomSpreadsAfterAMoveThatClearedOneButFurballsStillAct) {
    buildBuffLayer({{at(0, 0), "402"}, {at(0, 2), "402"}, {at(5, 5), "404"}, {at(7, 7), "403"}});
    // The venom left at (0, 0) has free cubes at (0, 1) and (1, 0), so only the cleared venom can
    // keep it from spreading.
    TestBoard board(layer_, {at(0, 1), at(1, 0), at(5, 6), at(7, 8)});
    NoteLog log;
    ripenFurball(5, 5);
    buff(7, 7)->runDismissAction();  // marked to divide
    buff(0, 2)->runDismissAction();  // a venom cleared this move
    // Gives the dismissal time to reach the board, which sets venomCleared from that note.
    stepSeconds(0.5);
    ASSERT_TRUE(board.venomCleared);

    board.moveEnded();
    step();
    EXPECT_EQ(log.count(ObserverName::ONBUFF_DUYE_DIVIDE_2), 0);
    EXPECT_EQ(log.count(ObserverName::ONBUFF_MAOQIU_JUMP), 1);
    EXPECT_EQ(log.count(ObserverName::ONBUFF_MAOQIU_DIVIDE), 1);
    EXPECT_EQ(buff(5, 6)->getBuffType(), BUFF_MAOQIU);
    EXPECT_EQ(buff(7, 8)->getBuffType(), BUFF_MAOQIU);
}

TEST_F(BuffEndOfMoveTest, WithoutACubeToTakeNothingSpreadsOrJumps) {
    // The only cubes are held by buffs or far away.
    buildBuffLayer({{at(4, 4), "402"}, {at(4, 5), "406"}, {at(2, 2), "404"}, {at(6, 6), "403"}});
    // The cube at (4, 5) lies under a buff and (8, 0) has no buff beside it, so the layer is
    // offered (8, 0) alone.
    TestBoard board(layer_, {at(4, 5), at(8, 0)});
    NoteLog log;
    ripenFurball(2, 2);
    buff(6, 6)->runDismissAction();

    board.moveEnded();
    EXPECT_EQ(log.count(ObserverName::ONBUFF_DUYE_DIVIDE_2), 0);  // no venom has a free neighbour
    ASSERT_EQ(log.count(ObserverName::ONBUFF_MAOQIU_DIVIDE), 1);
    step();
    ASSERT_EQ(log.count(ObserverName::ONBUFF_MAOQIU_JUMP), 1);
    // Every draw ended without a cell: the furball stays, the black furball divides in place.
    EXPECT_EQ(board.answered, (std::vector<CUBELINEROWDATA>{{-1, -1}, {-1, -1}}));
    EXPECT_EQ(buff(2, 2)->getBuffType(), BUFF_MAOQIU);
    EXPECT_EQ(buff(6, 6)->getBuffType(), BUFF_MAOQIU);
    for (const CubeBuff* position : layer_->getAllBuffs()) {
        if (position != buff(2, 2) && position != buff(6, 6) && position != buff(4, 4) && position != buff(4, 5)) {
            EXPECT_TRUE(position->getItems().empty());
        }
    }
    // Positions must come to rest even when no cell was found; one left busy would show here.
    stepSeconds(2.0);
    EXPECT_FALSE(layer_->isAnyBuffInActionMode());
}

TEST_F(BuffEndOfMoveTest, FurballInItsLastStageJumpsWithoutScore) {
    buildBuffLayer({{at(3, 3), "404"}});
    TestBoard board(layer_, {at(2, 3)});
    NoteLog log;
    ripenFurball(3, 3);
    // Drops the notes of the ripening hit, so the score count below covers the jump alone.
    log.notes.clear();

    board.moveEnded();
    EXPECT_EQ(log.count(ObserverName::ONBUFF_MAOQIU_JUMP), 0);  // queued
    step();
    ASSERT_EQ(log.count(ObserverName::ONBUFF_MAOQIU_JUMP), 1);
    EXPECT_EQ(log.of(ObserverName::ONBUFF_MAOQIU_JUMP)[0].sender, buff(3, 3));

    CubeBuff* target = buff(2, 3);
    EXPECT_TRUE(buff(3, 3)->getItems().empty());
    EXPECT_EQ(log.count(ObserverName::BLOCKSPLASHED), 0);
    EXPECT_EQ(target->getBuffType(), BUFF_MAOQIU);
    // The furball was in stage 2 when it left and starts again from stage 1 where it lands.
    EXPECT_EQ(target->getBuffStatus(), 1);
    EXPECT_EQ(target->getPendingMaoQiuId(), kFur);
    EXPECT_FALSE(target->getItems().back().picture->isVisible());
    // One above the source position, so the flying picture, a child of the target, is drawn over
    // the cell it leaves.
    EXPECT_EQ(target->getLocalZOrder(), buff(3, 3)->getLocalZOrder() + 1);
    engine::Size cell;
    ToolFunc::getResourceSize(cell);
    engine::Node* flyer = arrivalNode(target);
    ASSERT_NE(flyer, nullptr);
    EXPECT_FLOAT_EQ(flyer->getPosition().y, -cell.height);  // the source lies below

    stepUntilJustBefore(0.87);
    EXPECT_EQ(target->getPendingMaoQiuId(), kFur);
    step(2);
    EXPECT_EQ(target->getPendingMaoQiuId(), -1);
    EXPECT_TRUE(target->getItems().back().picture->isVisible());
    EXPECT_EQ(arrivalNode(target), nullptr);
}

TEST_F(BuffEndOfMoveTest, LandingKeepsTheTargetBusyForItsFlightAndATenth) {
    buildBuffLayer({{at(3, 3), "404"}});
    TestBoard board(layer_, {at(3, 4)});
    ripenFurball(3, 3);
    board.moveEnded();
    step();
    ASSERT_TRUE(buff(3, 4)->isBuffInActionMode());
    // 0.87 s of flight, as in the jump test above, and 0.1 s more.
    stepUntilJustBefore(0.97);
    EXPECT_TRUE(buff(3, 4)->isBuffInActionMode());
    step();
    EXPECT_FALSE(buff(3, 4)->isBuffInActionMode());
}

TEST_F(BuffEndOfMoveTest, AFurballWithNoRoomToLandStays) {
    buildBuffLayer({{at(3, 3), "404"}, {at(3, 4), "401"}});
    ripenFurball(3, 3);
    // Called directly, without a board, because choose() would never offer a cell that a vine
    // holds. The layer itself has to refuse it, and the furball must not be lost from its old
    // position.
    layer_->maoqiuJumpTo(buff(3, 3), {3, 4});
    EXPECT_EQ(buff(3, 3)->getBuffType(), BUFF_MAOQIU);
    EXPECT_EQ(buff(3, 4)->getBuffType(), BUFF_MANTENG);
    EXPECT_EQ(buff(3, 4)->getItems().size(), 1u);
}

TEST_F(BuffEndOfMoveTest, SpreadOntoAnOccupiedPositionOnlyPlaysTheSourcesPart) {
    buildBuffLayer({{at(3, 3), "402"}, {at(3, 4), "406"}});
    // Also bypasses the board. The source plays its animation and is busy for it, while the target
    // gains no second item.
    layer_->duYeDivideTo(buff(3, 3), {3, 4});
    EXPECT_TRUE(buff(3, 3)->isBuffInActionMode());
    EXPECT_EQ(buff(3, 4)->getItems().size(), 1u);
    EXPECT_FALSE(buff(3, 4)->isBuffInActionMode());
}

TEST_F(BuffEndOfMoveTest, HitBlackFurballDividesAtOnceLeavingAFurballHereAndThere) {
    buildBuffLayer({{at(4, 4), "403"}, {at(6, 0), "403"}});
    TestBoard board(layer_, {at(4, 5), at(6, 1)});
    NoteLog log;
    buff(4, 4)->runDismissAction();

    board.moveEnded();
    // Immediate: the division is done when the end of the move returns.
    ASSERT_EQ(log.count(ObserverName::ONBUFF_MAOQIU_DIVIDE), 1);
    EXPECT_EQ(log.of(ObserverName::ONBUFF_MAOQIU_DIVIDE)[0].sender, buff(4, 4));
    EXPECT_FALSE(buff(4, 4)->isHeiSeMaoQiuWillDivide());
    // The log has been open since before the hit, so this single note covers the hit and the
    // division together.
    ASSERT_EQ(log.count(ObserverName::BLOCKSPLASHED), 1);
    EXPECT_EQ(log.of(ObserverName::BLOCKSPLASHED)[0].sender, buff(4, 4));
    // Both halves are ordinary furballs, but only the one at (4, 5) has a flight to finish and so
    // a pending id.
    EXPECT_EQ(buff(4, 4)->getBuffId(), kFur);
    EXPECT_EQ(buff(4, 5)->getBuffId(), kFur);
    EXPECT_EQ(buff(4, 5)->getPendingMaoQiuId(), kFur);

    // The black furball nobody hit jumps instead (it is in its last stage), through the queue.
    EXPECT_EQ(log.count(ObserverName::ONBUFF_MAOQIU_JUMP), 0);
    step();
    ASSERT_EQ(log.count(ObserverName::ONBUFF_MAOQIU_JUMP), 1);
    EXPECT_EQ(log.of(ObserverName::ONBUFF_MAOQIU_JUMP)[0].sender, buff(6, 0));
    EXPECT_EQ(buff(6, 1)->getBuffType(), BUFF_HEISEMAOQIU);
    EXPECT_TRUE(buff(6, 0)->getItems().empty());
}

TEST_F(BuffEndOfMoveTest, MarkedBlackFurballsDivideOnTheirOwnCall) {
    buildBuffLayer({{at(1, 1), "403"}, {at(1, 2), "403"}});
    // With no cubes at all, the marked furball is answered with (-1, -1) and divides in place.
    TestBoard board(layer_, {});
    NoteLog log;
    buff(1, 1)->runDismissAction();
    layer_->allHeiSeMaoQiuDivide();
    EXPECT_EQ(log.count(ObserverName::ONBUFF_MAOQIU_DIVIDE), 1);
    EXPECT_EQ(buff(1, 1)->getBuffType(), BUFF_MAOQIU);
    EXPECT_EQ(buff(1, 2)->getBuffType(), BUFF_HEISEMAOQIU);
    // A queued jump would be delivered by this step. None comes, so this call leaves the unmarked
    // furball at (1, 2) alone, unlike the end of a move.
    step();
    EXPECT_EQ(log.count(ObserverName::ONBUFF_MAOQIU_JUMP), 0);
}

TEST_F(BuffEndOfMoveTest, ABlackFurballThatLostItsDivisionLeavesNothing) {
    buildBuffLayer({{at(1, 1), "403"}});
    // Once this is set, the division removes the black furball and puts no furball on either
    // position, even though a target cell is given.
    buff(1, 1)->setHeiSeMaoQiuCanPop();
    layer_->maoqiuDivideTo(buff(1, 1), {1, 2});
    EXPECT_TRUE(buff(1, 1)->getItems().empty());
    EXPECT_TRUE(buff(1, 2)->getItems().empty());
}

}  // namespace
