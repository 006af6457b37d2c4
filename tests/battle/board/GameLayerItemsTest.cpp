/*
 * Checks what happens when the player spends an item on one cell, and how the line booster picks
 * its pair. FakeItemCells stands in for the source of buffs and covering map items, so a test
 * decides whether a use meets a cube, a buff or a cover. The item tests build a board from text
 * tokens, choose an item, use it on a cell and then read the sender of the used notification, the
 * use booked on the menu and the item mode. The mode falls back to -1 once an item is spent and
 * keeps its number when the use is refused.
 */
#include <map>

#include "BoardFixture.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "battle/CubeBlock.h"
#include "battle/CubeSprite.h"
#include "battle/board/ItemCells.h"
#include "battle/buff/CubeBuff.h"
#include "data/BoardItemModels.h"

namespace {

// Buffs and covering map items by cell, as the tests put them.
class FakeItemCells : public ItemCells {
public:
    CubeBuff* getCubeBuff(int line, int row) const override { return find(buffs, line, row); }
    CubeBlock* getBlockAbove(int line, int row) const override { return find(blocks, line, row); }
    // Only counts the calls, so a test can show that a hit did not go down this path.
    void allHeiSeMaoQiuChange() override { ++furballDivisions; }

    // Both maps hold plain pointers; the objects hang in the scene, which must keep them while a
    // test runs.
    std::map<std::pair<int, int>, CubeBuff*> buffs;
    std::map<std::pair<int, int>, CubeBlock*> blocks;
    int furballDivisions = 0;

private:
    // Looks the cell up with find() because operator[] would insert a null entry and cannot be
    // used on a const map. A cell without an entry gives null, the answer for "nothing here".
    template <class T>
    static T* find(const std::map<std::pair<int, int>, T*>& cells, int line, int row) {
        auto it = cells.find({line, row});
        return it == cells.end() ? nullptr : it->second;
    }
};

// The numbers only have to agree with the rows that SetUp() puts into the two models.
constexpr int kCrate = 51;
constexpr int kNest = 61;

}  // namespace

class GameLayerItems : public BoardTest {
protected:
    // The model rows are in place before any test builds a crate or a nest with these ids.
    void SetUp() override {
        BoardTest::SetUp();
        ITEMMAPSTR crate;
        crate.oriItemId = kCrate;
        crate.oriItemType = 2;
        crate.oriItemScore = 80;
        ItemMapModel::getInstance()->setData({crate});
        BUFFDATASTR nest;
        nest.oriItemId = kNest;
        nest.oriItemType = 6;
        nest.oriItemStatusNum = 4;
        nest.oriItemScore = 50;
        ItemBuffModel::getInstance()->setData({nest});
    }
    // The item cells go to the board that start() has just made, so a test that starts a second
    // board must come through here again.
    void startWithItems(const std::vector<std::string>& lines) {
        start(lines);
        board->setItemCells(&items);
    }
    // Registers the same object that hangs in the scene, so a test can compare the sender of a
    // notification with the returned pointer.
    CubeBlock* crateOn(int line, int row) {
        CubeBlock* block = CubeBlock::create(1, false);
        block->addItemBlock(kCrate, -1);
        scene->addChild(block);
        items.blocks[{line, row}] = block;
        return block;
    }
    CubeBuff* buffOn(int line, int row, int id) {
        CubeBuff* buff = CubeBuff::create(1);
        buff->addItemBuff(id);
        scene->addChild(buff);
        items.buffs[{line, row}] = buff;
        return buff;
    }
    // Skips the touch handling. The mode is set first so that a test can tell a spent item (-1)
    // from a refused one (mode unchanged).
    void useOn(int item, int line, int row) {
        board->setItemMode(item);
        board->daojuUsedInCube(line, row, item);
    }

    FakeItemCells items;
};

TEST_F(GameLayerItems, AHammerOnAWrapClearsItAndItsTwelveNeighboursInOneWave) {
    startWithItems(quietBoardWith({{{4, 4}, "a4"}}));
    NoteSenders used(ObserverName::ONDAOJU_USED_INGAME);
    NoteSenders cleared(ObserverName::BLOCKSPLASHED);
    CubeSprite* wrap = at(4, 4);
    useOn(501, 4, 4);
    // These values are read before settle(): the use is announced, booked and closed within the
    // call itself, while the cubes go later.
    EXPECT_EQ(board->getTotalWaves(), 1);
    EXPECT_EQ(used.senders, (std::vector<engine::Ref*>{wrap}));
    EXPECT_EQ(menu.itemUses, std::vector<bool>{true});
    EXPECT_EQ(board->getItemMode(), -1);
    EXPECT_FLOAT_EQ(board->getFallStartDelay(), 0);
    settle();
    EXPECT_EQ(cleared.senders.size(), 13u);
    // The wrap and its twelve neighbours make 13, so 68 of the 81 cubes are left and none has been
    // refilled.
    EXPECT_EQ(board->getCubeVec().size(), 81u - 13u);
}

// The item is used up although the super keeps its form. Comparing the pointers shows that the
// cube was not replaced by a new one either.
TEST_F(GameLayerItems, AMagicCubeOnASuperIsSpentAndTheCubeStays) {
    startWithItems(quietBoardWith({{{2, 2}, "S"}}));
    NoteSenders used(ObserverName::ONDAOJU_USED_INGAME);
    CubeSprite* super = at(2, 2);
    useOn(505, 2, 2);
    EXPECT_EQ(at(2, 2), super);
    EXPECT_EQ(super->getCubeKindAfterDismiss(), DISMISS_SUPER);
    EXPECT_EQ(used.senders, (std::vector<engine::Ref*>{super}));
    EXPECT_EQ(menu.itemUses, std::vector<bool>{true});
    EXPECT_EQ(board->getItemMode(), -1);
}

TEST_F(GameLayerItems, AMagicCubeMakesAPlainCubeALineOrColumnCube) {
    startWithItems(quietBoardWith({}));
    useOn(505, 3, 3);
    const int form = at(3, 3)->getCubeKindAfterDismiss();
    // Either form may come out, so both pass; the value is printed on failure.
    EXPECT_TRUE(form == DISMISS_LINE || form == DISMISS_COLUMN) << form;
}

// The hammer never takes a collectable: it hits the map item covering its cell instead.
TEST_F(GameLayerItems, AHammerOnACoveredCollectableHitsTheCover) {
    startWithItems(quietBoardWith({{{8, 0}, "k"}}));
    CubeBlock* crate = crateOn(8, 0);
    NoteSenders used(ObserverName::ONDAOJU_USED_INGAME);
    CubeSprite* collectable = at(8, 0);
    useOn(501, 8, 0);
    EXPECT_EQ(used.senders, (std::vector<engine::Ref*>{crate}));
    // Time has to pass before the last two checks, or a delayed removal of the collectable would
    // go unnoticed.
    settle();
    EXPECT_EQ(at(8, 0), collectable);
    EXPECT_EQ(board->getTotalWaves(), 0);
}

// A touch with the hammer on a cell without a cube reaches the map item above it.
TEST_F(GameLayerItems, AHammerTouchOnACellWithoutACubeHitsWhatLiesAbove) {
    startWithItems(quietBoardWith({{{0, 0}, "."}}));
    // The cell is entered in both fakes: here for the board's own cells, and through crateOn() for
    // the source that hands out the map item.
    cells.blocksAbove.insert({0, 0});
    CubeBlock* crate = crateOn(0, 0);
    NoteSenders used(ObserverName::ONDAOJU_USED_INGAME);
    board->setItemMode(501);
    // Goes through a real touch, unlike useOn(), and so covers the step from touch to item as
    // well.
    tapCell(0, 0);
    EXPECT_EQ(used.senders, (std::vector<engine::Ref*>{crate}));
    EXPECT_EQ(board->getItemMode(), -1);
}

// A hammer on a nest hits the nest and announces it; a buff's own cube is not cleared.
TEST_F(GameLayerItems, AHammerOnANestHitsTheNest) {
    startWithItems(quietBoardWith({}));
    CubeBuff* nest = buffOn(5, 5, kNest);
    NoteSenders used(ObserverName::ONDAOJU_USED_INGAME);
    CubeSprite* cube = at(5, 5);
    useOn(501, 5, 5);
    EXPECT_EQ(used.senders, (std::vector<engine::Ref*>{nest}));
    // Read without settle(), while the hit on the nest is still running.
    EXPECT_TRUE(nest->isHitInProgress());
    EXPECT_EQ(items.furballDivisions, 0);
    EXPECT_EQ(at(5, 5), cube);
    EXPECT_EQ(board->getTotalWaves(), 0);
}

// One row of the table below; buffThere puts a nest on the target cell before the item is used.
struct Refusal {
    const char* name;
    int item;
    int line, row;  // the board has a gift box at (1, 1), a collectable at (8, 0), a hole at (0, 0)
    bool buffThere;
};

TEST_F(GameLayerItems, RefusedItemsChangeNothingAndStayChosen) {
    // The hole at (0, 0) has no crate registered, so the hammer finds neither a cube nor a cover
    // there. Item 503 is the free swap, which works on two swapped cubes and not on a single cell.
    const Refusal refusals[] = {
        {"magic cube on a buff", 505, 5, 5, true}, {"magic cube on an empty cell", 505, 0, 0, false},
        {"magic cube on a gift box", 505, 1, 1, false}, {"magic cube on a collectable", 505, 8, 0, false},
        {"hammer on an empty uncovered cell", 501, 0, 0, false}, {"an item that is no cell item", 503, 3, 3, false},
    };
    startWithItems(quietBoardWith({{{0, 0}, "."}, {{1, 1}, "g"}, {{8, 0}, "k"}}));
    NoteSenders used(ObserverName::ONDAOJU_USED_INGAME);
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        // Without this the nest of the first case would still lie on (5, 5) in the later ones.
        items.buffs.clear();
        if (refusal.buffThere) buffOn(refusal.line, refusal.row, kNest);
        CubeSprite* cube = at(refusal.line, refusal.row);
        const int form = cube ? cube->getCubeKindAfterDismiss() : 0;
        useOn(refusal.item, refusal.line, refusal.row);
        EXPECT_EQ(board->getItemMode(), refusal.item);
        // On the hole both sides are null, which shows that no cube has appeared; the form can
        // then not be compared.
        EXPECT_EQ(at(refusal.line, refusal.row), cube);
        if (cube) {
            EXPECT_EQ(cube->getCubeKindAfterDismiss(), form);
        }
    }
    // One recorder watches all the cases, so a single announcement from any of them fails here.
    EXPECT_TRUE(used.senders.empty());
    EXPECT_TRUE(menu.itemUses.empty());
    EXPECT_EQ(board->getTotalWaves(), 0);
}

// With one plain normal cube there is no pair to draw; with two, both change once the booster
// has flown (at once without an effects layer).
TEST_F(GameLayerItems, TheLineBoosterNeedsTwoPlainCubes) {
    // The board is filled with supers, which do not count as plain cubes, so only the "a" at (4,
    // 4) is left to draw.
    std::vector<std::string> lines(9, "S S S S S S S S S");
    lines[4] = "S S S S a S S S S";
    startWithItems(lines);
    NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::ONHENGSHUEFFECTBUY);
    EXPECT_TRUE(board->getBoosterPair().empty());
    settle();
    EXPECT_EQ(at(4, 4)->getCubeKindAfterDismiss(), DISMISS_NORMAL);

    lines[6] = "S S b S S S S S S";
    startWithItems(lines);
    NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::ONHENGSHUEFFECTBUY);
    ASSERT_EQ(board->getBoosterPair().size(), 2u);
    step();
    EXPECT_TRUE(board->getBoosterPair().empty()) << "the pair is emptied once it has changed";
    const int a = at(4, 4)->getCubeKindAfterDismiss();
    const int b = at(6, 2)->getCubeKindAfterDismiss();
    // Comparing the two results with != demands exactly one wrap: two wraps fail, and so do a line
    // and a column. The next check then makes the other cube a line or a column.
    EXPECT_TRUE((a == DISMISS_WRAP) != (b == DISMISS_WRAP)) << a << " " << b;
    EXPECT_TRUE(a == DISMISS_LINE || a == DISMISS_COLUMN || b == DISMISS_LINE || b == DISMISS_COLUMN) << a << " " << b;
}
