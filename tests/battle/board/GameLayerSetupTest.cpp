/*
 * Checks how a board comes to life from its level data and how it is wired to the rest of the
 * game. The first tests read what the level text and the collectable row turn into: cubes, exit
 * cells and drop order. The others post notifications by hand and read the answer from the item
 * mode, the menu's scores and bookings or a recorder of buff changes. Observers exist only while
 * the board is on stage, so it has to be started before anything is posted.
 */
#include <map>

#include "BoardFixture.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "battle/CubeBlock.h"
#include "battle/CubeSprite.h"
#include "battle/buff/CubeBuff.h"
#include "data/BoardItemModels.h"
#include "data/LevelGridModels.h"
#include "data/WanDouLiHeModel.h"
#include "engine/render/ClippingNode.h"
#include "engine/services/NotificationCenter.h"

namespace {

// Each line begins one colour further on than the line above. Neighbours therefore differ both
// along a line and down a column, and no run exists.
const std::vector<std::string> kPlainBoard = {
    "a b c d e f a b c", "b c d e f a b c d", "c d e f a b c d e", "d e f a b c d e f", "e f a b c d e f a",
    "f a b c d e f a b", "a b c d e f a b c", "b c d e f a b c d", "c d e f a b c d e",
};

// Must name every key the board registers for, since the test below checks them one by one both on
// stage and after leaving it.
const char* const kObservedKeys[] = {
    ObserverName::ONDAOJUMODE_BEGIN_INGAME, ObserverName::ONDAOJU_CANCEL_USED_INGAME,
    ObserverName::ONBUFF_JIWO_DIVIDETO_OTHER, ObserverName::ONLIHE_DISMISS_INGAME,
    ObserverName::ONBUFF_DUYE_DIVIDE_2, ObserverName::ONBUFF_DUYE_ADDED,
    ObserverName::BLOCKSPLASHED, ObserverName::ONGAMEOVER,
    ObserverName::ONBOUNSFIREACHIVEVE, ObserverName::ONCUBEDROPTOBOTTOM,
    ObserverName::ONBUFF_MAOQIU_DIVIDE, ObserverName::DUYEDISMISSED,
    ObserverName::ONBUFF_MAOQIU_JUMP, ObserverName::ONHENGSHUEFFECTBUY,
};

}  // namespace

using GameLayerSetup = BoardTest;

TEST_F(GameLayerSetup, CellTextsMakeKindAndStatus) {
    // Cell 0 "0", cell 1 empty, cell 2 205-3, cell 3 203-2-1 (more than one "-": status 1).
    std::string grid = "0||205-3|203-2-1";
    // Fills up to 81 cells, one for each place on the nine by nine board. Cells count along the
    // lines, so cell 2 is (0, 2).
    for (int i = 4; i < 81; ++i) grid += "|0";
    CheckPointInitData::getInstance()->setData({{kLevel, grid}});
    // Built by hand because this test needs raw cell texts instead of tokens. The cells are set
    // before startGame(), which places the cubes on their centres.
    board = GameLayer::create();
    board->setBoardCells(&cells);
    scene->addChild(board);
    board->startGame(kLevel);

    // "0" and the empty text both mean no cube, so only cells 2 and 3 give one.
    ASSERT_EQ(board->getCubeVec().size(), 2u);
    EXPECT_EQ(at(0, 0), nullptr);
    EXPECT_EQ(at(0, 1), nullptr);
    ASSERT_NE(at(0, 2), nullptr);
    EXPECT_EQ(at(0, 2)->getCubeKind(), 205);
    EXPECT_EQ(at(0, 2)->getCubeKindAfterDismiss(), DISMISS_COLUMN);
    EXPECT_EQ(at(0, 3)->getCubeKind(), 203);
    EXPECT_EQ(at(0, 3)->getCubeKindAfterDismiss(), DISMISS_NORMAL);
    EXPECT_EQ(at(0, 2)->getPosition(), FakeBoardCells::centre(0, 2));
    EXPECT_EQ(at(0, 2)->getCubeOriPos(), FakeBoardCells::centre(0, 2));
    // The cubes hang under the clipper and not directly under the board.
    EXPECT_EQ(at(0, 2)->getParent(), board->getClipper());
}

TEST_F(GameLayerSetup, RandomAlternativesAreEquallyLikely) {
    start(kPlainBoard);
    std::map<int, int> seen;
    // Each call makes a loose cube that is never placed; only its kind is counted.
    for (int i = 0; i < 600; ++i) ++seen[board->getCubeWithInitData("201:202:203")->getCubeKind()];
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& [kind, count] : seen) {
        // 600 draws over three kinds give 200 each on average, with a standard deviation of about
        // 11.5. The limits lie 50 away, more than four deviations, so a fair draw practically
        // never fails.
        EXPECT_GT(count, 150) << kind;
        EXPECT_LT(count, 250) << kind;
    }
}

TEST_F(GameLayerSetup, CollectablesAndExitCells) {
    WANDOULIHEDATASTR row;
    row.checkpointId = kLevel;
    row.wandou_num = 3;
    // The columns are counted from 1, so these are rows 0, 8 and 4.
    row.wandou_dropLines = "1;9;5";
    WanDouLiHeModel::getInstance()->setData({row});
    cells.holes = {{8, 0}};
    for (int line = 0; line < 9; ++line) cells.holes.insert({line, 4});  // column 5 has no cell
    std::vector<std::string> lines = kPlainBoard;
    lines[0] = "k b c d . f a b c";
    start(lines);

    EXPECT_EQ(board->getCollectablesTotal(), 3);
    // The one "k" already on the board counts as dropped, out of the three for the level.
    EXPECT_EQ(board->getCollectablesDropped(), 1);
    ASSERT_EQ(board->getExitCells().size(), 2u);
    EXPECT_EQ(board->getExitCells()[0], (CUBELINEROWDATA{7, 0}));
    EXPECT_EQ(board->getExitCells()[1], (CUBELINEROWDATA{8, 8}));
}

TEST_F(GameLayerSetup, LookupOfAnEmptyBoardFindsNothing) {
    start(std::vector<std::string>(9, ". . . . . . . . ."));
    EXPECT_TRUE(board->getCubeVec().empty());
    // An empty board must answer null here and not read from an empty list.
    EXPECT_EQ(board->getCubeWithLineRow(0, 0), nullptr);
    EXPECT_NE(board->getClipper()->getStencil(), nullptr);
}

TEST_F(GameLayerSetup, FourteenObserversLiveWhileOnStage) {
    start(kPlainBoard);
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    for (const char* key : kObservedKeys) EXPECT_TRUE(centre->hasObserver(board, key)) << key;

    // Leaving the scene drops the scene's hold on the board. This extra one keeps the pointer
    // valid for the checks after it.
    board->retain();
    board->removeFromParent();
    for (const char* key : kObservedKeys) EXPECT_FALSE(centre->hasObserver(board, key)) << key;
    board->release();
    // The fixture must not keep a pointer to a board that may be gone after the release.
    board = nullptr;
}

// A hammer waits for a touch; undo, reshuffle and five more moves are applied at once, announced
// and booked on the display.
TEST_F(GameLayerSetup, ItemModeTakesTheDisplaysChoice) {
    start(kPlainBoard);
    NoteSenders used(ObserverName::ONDAOJU_USED_INGAME);
    menu.currentItem = 501;
    NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::ONDAOJUMODE_BEGIN_INGAME);
    EXPECT_EQ(board->getItemMode(), 501);
    EXPECT_TRUE(used.senders.empty());
    EXPECT_TRUE(menu.itemUses.empty());

    // Both items act at once, so the mode is already back at -1 when the notification returns.
    for (int item : {506, 504}) {
        menu.currentItem = item;
        NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::ONDAOJUMODE_BEGIN_INGAME);
        EXPECT_EQ(board->getItemMode(), -1) << item;
    }

    // An undo before any swap finds no snapshot: the cubes stay, the cells still restore theirs.
    CubeSprite* corner = at(0, 0);
    menu.currentItem = 502;
    NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::ONDAOJUMODE_BEGIN_INGAME);
    EXPECT_EQ(board->getItemMode(), -1);
    EXPECT_EQ(at(0, 0), corner);
    EXPECT_EQ(cells.mapRestores, 1);
    EXPECT_EQ(cells.buffRestores, 1);
    // One entry each for 506, 504 and 502, sent without a sender. The hammer chosen at the start
    // adds none, since it was never used on a cell.
    EXPECT_EQ(used.senders, (std::vector<engine::Ref*>{nullptr, nullptr, nullptr}));
    EXPECT_EQ(menu.itemUses, (std::vector<bool>{true, true, true}));
}

TEST_F(GameLayerSetup, ClearedCubesScoreOnTheDisplay) {
    start(kPlainBoard);
    at(0, 0)->setScore(35);
    NotificationCenterExtra::getInstance()->postNotification(at(0, 0), ObserverName::BLOCKSPLASHED);
    // A notification without a sender must be survived and score nothing.
    NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::BLOCKSPLASHED);
    EXPECT_EQ(menu.scoreAdds, (std::vector<int>{35}));
}

// The ice under a cube is scored with that cube, so a removed ice item adds nothing itself.
TEST_F(GameLayerSetup, MapItemsOtherThanIceAndBuffsScoreOnTheDisplay) {
    ITEMMAPSTR ice;
    ice.oriItemId = 50;
    ice.oriItemType = CUBEBLOCK_ICE;
    ice.oriItemScore = 100;
    // Starts as a copy of the ice and then changes id, type and score.
    ITEMMAPSTR crate = ice;
    crate.oriItemId = 51;
    crate.oriItemType = 2;
    crate.oriItemScore = 80;
    ItemMapModel::getInstance()->setData({ice, crate});
    BUFFDATASTR venom;
    venom.oriItemId = 60;
    venom.oriItemType = 2;
    venom.oriItemStatusNum = 1;
    venom.oriItemScore = 70;
    ItemBuffModel::getInstance()->setData({venom});
    start(kPlainBoard);

    CubeBlock* iceBlock = CubeBlock::create(1, false);
    iceBlock->addItemBlock(50, -1);
    CubeBlock* crateBlock = CubeBlock::create(1, false);
    crateBlock->addItemBlock(51, -1);
    CubeBuff* buff = CubeBuff::create(1);
    buff->addItemBuff(60);
    // The list type is spelled out because two blocks and a buff have no common pointer type to
    // deduce. The ice goes first, so its 100 would show up at the front of the scores if it were
    // counted.
    for (engine::Ref* removed : std::initializer_list<engine::Ref*>{iceBlock, crateBlock, buff}) {
        NotificationCenterExtra::getInstance()->postNotification(removed, ObserverName::BLOCKSPLASHED);
    }
    EXPECT_EQ(menu.scoreAdds, (std::vector<int>{80, 70}));
}

namespace {

// Records the venom flag of every end-of-move change of the buffs.
class VenomFlagRecorder : public CellHits {
public:
    int getIceScore(int, int) const override { return 0; }
    void hitMapCells(CubeSprite*) override {}
    void hitBuffCells(CubeSprite*) override {}
    void allBuffChange(bool venomCleared, const std::vector<CUBELINEROWDATA>&) override {
        flags.push_back(venomCleared);
    }
    void DuYeDivideTo(CubeBuff*, const CUBELINEROWDATA&) override {}
    void MaoQiuDivideTo(CubeBuff*, const CUBELINEROWDATA&) override {}
    void MaoQiuJumpTo(CubeBuff*, const CUBELINEROWDATA&) override {}
    std::vector<bool> flags;
};

}  // namespace

// A cleared venom keeps every venom from spreading after that move only: the buffs hear it at the
// end of the move, and the flag is gone for the next one.
TEST_F(GameLayerSetup, ItemCancelAndVenomClearedNotifications) {
    start(kPlainBoard);
    board->setItemMode(501);
    NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::ONDAOJU_CANCEL_USED_INGAME);
    EXPECT_EQ(board->getItemMode(), -1);

    VenomFlagRecorder hits;
    board->setCellHits(&hits);
    // Each of the three calls stands for the end of one move: before the venom is cleared, right
    // after it and one move later.
    board->allBuffChangeIfNeeded();
    NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::DUYEDISMISSED);
    board->allBuffChangeIfNeeded();
    board->allBuffChangeIfNeeded();
    EXPECT_EQ(hits.flags, (std::vector<bool>{false, true, false}));
    // The recorder is a local object while the board lives on in the fixture, so it has to be
    // taken off before the test ends.
    board->setCellHits(nullptr);
}

// Cubes that continue a column through a portal drop after the cubes above its entrance.
TEST_F(GameLayerSetup, DropOrderFollowsPortals) {
    for (int line = 4; line < 9; ++line) cells.holes.insert({line, 0});
    for (int line = 0; line < 5; ++line) cells.holes.insert({line, 8});
    cells.firstExits = {{5, 8}};
    cells.entranceOfExit[{5, 8}] = {3, 0};
    cells.exitOfEntrance[{3, 0}] = {5, 8};
    std::vector<std::string> lines = kPlainBoard;
    for (int line = 0; line < 9; ++line) {
        if (line >= 4) lines[line][0] = '.';
        // Tokens are one character with a space between them, so row 8 is at position 16.
        if (line < 5) lines[line][16] = '.';
    }
    start(lines);

    // A plain cube has line * 9 + row: 3 * 9 + 0 = 27. Cubes below an exit add the index of the
    // entrance, so (5, 8) gets 27 + 53 = 80 and drops after (3, 0).
    EXPECT_EQ(at(3, 0)->getCubeComIndex(), 27);
    EXPECT_EQ(at(5, 8)->getCubeComIndex(), 27 + 53);
    EXPECT_EQ(at(8, 8)->getCubeComIndex(), 27 + 80);
    // With 27 + 80 = 107 this cube has the highest index on the board and so comes last in the
    // sorted list.
    EXPECT_EQ(board->getCubeVec().back(), at(8, 8));
    EXPECT_TRUE(std::is_sorted(board->getCubeVec().begin(), board->getCubeVec().end(), GameLayer::my_cube_cmp));
}
