/*
 * Tests one board cell, built from its map text into a stack of items with the bottom item first.
 * Pieces are separated by ";", and a rail carries its side after a dash, so "1;7-2" is ice under a
 * top rail. The tests cover reading the text, which ways a cube may enter, how a hit travels down
 * the stack over time, undo and touches. Breaking takes virtual time, so they step frames between
 * a hit and its result, and a recorder notes what the cell answers while each removal is
 * announced.
 */
#include <string>
#include <vector>

#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "battle/BattleFixture.h"
#include "battle/BlockGrid.h"
#include "battle/CubeBlock.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/services/AudioEngine.h"

namespace {

// What a removed item's cell answers while its BLOCKSPLASHED is delivered.
class PopRecorder : public engine::Ref {
public:
    // Has to be created before the hit, since it hears only what is posted after it registers.
    PopRecorder() {
        NotificationCenterExtra::getInstance()->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(PopRecorder::onPop),
                                                                ObserverName::BLOCKSPLASHED, nullptr);
    }
    ~PopRecorder() override {
        NotificationCenterExtra::getInstance()->removeObserver(this, ObserverName::BLOCKSPLASHED);
    }
    // The cell is asked inside the callback, because afterwards it already answers for the next
    // item or for an empty stack. The value -100 marks a sender that is not a cell, apart from the
    // -1 an empty stack gives as its id.
    void onPop(engine::Ref* sender) {
        auto* block = dynamic_cast<CubeBlock*>(sender);
        ids.push_back(block ? block->getBlockId() : -100);
        scores.push_back(block ? block->getScore() : -100);
    }
    std::vector<int> ids;
    std::vector<int> scores;
};

class CellTest : public BattleFixture {
protected:
    // The scene holds the cell. The touch test relies on the centre (360, 640) set here.
    CubeBlock* cell(const std::string& text) {
        CubeBlock* block = BlockGrid::makeBlock(text, 1.0f, true);
        block->setPosition({360, 640});
        scene()->addChild(block);
        return block;
    }

    // The ids run from bottom to top, so the last one is the item a hit meets first.
    static std::vector<int> ids(const CubeBlock* block) {
        std::vector<int> out;
        for (const ITEMSTR& item : block->getItems()) out.push_back(item.id);
        return out;
    }

    // Counts only requests to play this exact path; other operations in the call log are skipped.
    static int effectCount(const std::string& path) {
        int count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->calls()) {
            if (call.op == "playEffect" && call.path == path) ++count;
        }
        return count;
    }
};

// "1" alone is a plain cell with no items, while the same 1 inside a stack is the ice item. A
// piece without a side gets the parameter -1, and an id missing from the table gives the type -1.
TEST_F(CellTest, CellTextMakesTheStack) {
    struct Case {
        const char* text;
        std::vector<int> ids;
        std::vector<int> params;
        int topType;
    } cases[] = {
        {"1", {}, {}, 0},
        {"", {}, {}, 0},
        {"5", {kCrate}, {-1}, 2},
        {"1;7-2", {kIce, kRail}, {-1, RAIL_TOP}, 7},
        {"8;8;1", {kNet, kNet, kIce}, {-1, -1, -1}, 1},
        {"7-3", {kRail}, {RAIL_RIGHT}, 7},
        // Inside a stack every piece is an item; an id without a row blocks.
        {"0;5", {0, kCrate}, {-1, -1}, 2},
        {"42", {42}, {-1}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CubeBlock* block = cell(c.text);
        EXPECT_EQ(ids(block), c.ids);
        std::vector<int> params;
        for (const ITEMSTR& item : block->getItems()) params.push_back(item.param);
        EXPECT_EQ(params, c.params);
        EXPECT_EQ(block->getBlockType(), c.topType);
        // An empty stack reports -1; otherwise the id is that of the last piece in the text, the
        // top item.
        EXPECT_EQ(block->getBlockId(), c.ids.empty() ? -1 : c.ids.back());
        EXPECT_NE(block->getBackground(), nullptr);
    }
}

TEST_F(CellTest, ItemPicturesFromTheTable) {
    CubeBlock* block = cell("1;7-3;7-2;7-4;7-1");
    const std::vector<ITEMSTR>& items = block->getItems();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].picture->getPictureName(), "game/map_ice_0.png");
    EXPECT_EQ(items[0].picture->getLocalZOrder(), 1);
    EXPECT_EQ(items[0].score, 100);
    // Expected turns in stack order: ice is not turned, then right 180, top 90, bottom -90 and
    // left 0 degrees.
    const float turns[] = {0, 180, 90, -90, 0};
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_FLOAT_EQ(items[i].picture->getRotation(), turns[i]);
    EXPECT_EQ(items[1].picture->getPictureName(), "game/map_rail_0.png");
    // The cell's score is that of its top item, here a rail with score 0, although the ice at the
    // bottom carries 100.
    EXPECT_EQ(block->getScore(), 0);
}

// A top rail alone stops only the straight fall. A slide is stopped when a top rail and the rail
// on the side it comes from are both present, so "7-2;7-3" still lets a cube in from the upper
// left.
TEST_F(CellTest, EntryTruthTable) {
    struct Case {
        const char* text;
        bool above, fromUpperRight, fromUpperLeft;
    } cases[] = {
        {"1", true, true, true},           {"7-2", false, true, true},  // top rail: no entry from above, slides pass
        {"7-2;7-3", false, false, true},                                // top and right: no slide from the upper right
        {"7-2;7-1", false, true, false},                                // top and left: no slide from the upper left
        {"7-3;7-1;7-4", true, true, true},                              // side rails alone stop no fall
        {"1;1", true, true, true},                                      // ice never blocks
        {"5", false, false, false},                                     // a blocker on top
        {"1;5", false, false, false},      {"5;7-3", false, false, false},  // a rail on top of a blocker
        {"8", false, false, false},                                         // pass-through blocks while on top
        {"42", false, false, false},                                        // an unknown item (-1) blocks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CubeBlock* block = cell(c.text);
        EXPECT_EQ(block->isBlockCanMoveTo(GOTOFROM_ABOVE), c.above);
        EXPECT_EQ(block->isBlockCanMoveTo(GOTOFROM_UPPER_RIGHT), c.fromUpperRight);
        EXPECT_EQ(block->isBlockCanMoveTo(GOTOFROM_UPPER_LEFT), c.fromUpperLeft);
        // A value beyond the three tested directions is refused for each cell, the plain one
        // included.
        EXPECT_FALSE(block->isBlockCanMoveTo(static_cast<GOTOFROM>(3)));
    }
}

// The crate is still in the stack while it breaks, yet the first cell already admits a cube,
// because only ice and a bottom rail lie under it. In the second cell another crate lies below and
// keeps it closed.
TEST_F(CellTest, ABlockerBeingBrokenLetsTheNextCubeIn) {
    CubeBlock* onIce = cell("1;7-4;5");
    CubeBlock* onCrate = cell("5;5");
    onIce->runDismissAction();
    onCrate->runDismissAction();
    EXPECT_TRUE(onIce->isBlockInActionMode());
    EXPECT_TRUE(onIce->isBlockCanMoveTo(GOTOFROM_ABOVE));
    EXPECT_FALSE(onCrate->isBlockCanMoveTo(GOTOFROM_ABOVE));
}

TEST_F(CellTest, RailQueries) {
    const CubeBlock* rails = cell("7-1;7-4");
    EXPECT_TRUE(rails->containsRailWithDirec(RAIL_LEFT));
    EXPECT_TRUE(rails->containsRailWithDirec(RAIL_BOTTOM));
    EXPECT_FALSE(rails->containsRailWithDirec(RAIL_TOP));
    EXPECT_TRUE(rails->isVecAllRail());
    // A plain cell has no items, so nothing in it contradicts "all rail"; with ice in the stack
    // the answer turns false.
    EXPECT_TRUE(cell("1")->isVecAllRail());
    EXPECT_FALSE(cell("1;7-2")->isVecAllRail());
    // The item left out of the check is the top one. The crate may therefore lie on top of ice,
    // net and rail, but in "5;1;8" it lies at the bottom and makes the answer false.
    EXPECT_TRUE(cell("1;8;7-2;5")->allCanMoveButFirstWithOutRail());
    EXPECT_FALSE(cell("5;1;8")->allCanMoveButFirstWithOutRail());
    EXPECT_TRUE(cell("5")->allCanMoveButFirstWithOutRail());
}

TEST_F(CellTest, HitPassesThroughPassThroughItems) {
    PopRecorder pops;
    CubeBlock* block = cell("1;8;8");
    // One hit starts all three items: each net lets it through to the item below, down to the ice.
    block->runDismissAction();
    EXPECT_TRUE(block->isBlockInActionMode());
    // Nets break in 0.4 s, the ice under them in 0.5 s; items leave top first.
    stepUntilJustBefore(0.4);
    EXPECT_EQ(block->getItems().size(), 3u);
    // The steps so far ended a little short of 0.4 s, so one frame is added to get past the ice's
    // 0.5 s.
    stepSeconds(0.1 + kFrame);
    EXPECT_TRUE(block->getItems().empty());
    EXPECT_FALSE(block->isBlockInActionMode());
    EXPECT_EQ(block->getBlockType(), 0);
    EXPECT_EQ(pops.ids, (std::vector<int>{kNet, kNet, kIce}));
    EXPECT_EQ(pops.scores, (std::vector<int>{50, 50, 100}));
    // Three items broke but the sound is played once, for the ice; the test below shows that
    // breaking a crate does not play it.
    EXPECT_EQ(effectCount("sound/bingkuaipolie.mp3"), 1);
}

TEST_F(CellTest, HitStopsAtARail) {
    // The net on top breaks and passes the hit on, the rail stops it, and the crate beneath is
    // never reached. One second is longer than the breaking time of each item in the stack.
    CubeBlock* block = cell("5;7-2;8");
    block->runDismissAction();
    stepSeconds(1.0);
    EXPECT_EQ(ids(block), (std::vector<int>{kCrate, kRail}));
    // A rail on top is never hit.
    block->runDismissAction();
    EXPECT_FALSE(block->isBlockInActionMode());
    stepSeconds(1.0);
    EXPECT_EQ(ids(block), (std::vector<int>{kCrate, kRail}));
}

TEST_F(CellTest, OneHitAtATime) {
    PopRecorder pops;
    CubeBlock* block = cell("1;5");
    block->runDismissAction();
    // This second hit comes while the crate is still breaking and must be dropped; the ice below
    // is still there afterwards.
    block->runDismissAction();
    stepSeconds(0.5 + kFrame);
    EXPECT_EQ(ids(block), std::vector<int>{kIce});
    EXPECT_EQ(pops.ids, std::vector<int>{kCrate});
    EXPECT_EQ(effectCount("sound/bingkuaipolie.mp3"), 0);
    block->runDismissAction();
    stepSeconds(0.5 + kFrame);
    EXPECT_TRUE(block->getItems().empty());
    // A plain cell has no item to hit, so the count stays at the crate and the ice.
    cell("1")->runDismissAction();
    EXPECT_EQ(pops.ids.size(), 2u);
}

TEST_F(CellTest, UndoPutsBackTheSnapshot) {
    CubeBlock* block = cell("1;8;5");
    // Despite its name this call takes the snapshot, and resetStatus puts it back. It must come
    // before the hits.
    block->restoreStatus();
    block->runDismissAction();
    stepSeconds(1.0);
    // The first hit ends at the crate. This one goes through the net to the ice and empties the
    // stack.
    block->runDismissAction();
    stepSeconds(1.0);
    ASSERT_TRUE(block->getItems().empty());
    block->resetStatus();
    EXPECT_EQ(ids(block), (std::vector<int>{kIce, kNet, kCrate}));
    for (const ITEMSTR& item : block->getItems()) {
        ASSERT_NE(item.picture, nullptr);
        EXPECT_EQ(item.picture->getParent(), block);
    }
    EXPECT_EQ(block->getBlockType(), 2);
    // Pictures of the items present before the undo are gone.
    EXPECT_EQ(block->getChildrenCount(), 1u + 3u);

    CubeBlock* empty = cell("1");
    // An empty stack can be saved and put back as well, and adds no items.
    empty->restoreStatus();
    empty->resetStatus();
    EXPECT_TRUE(empty->getItems().empty());
}

TEST_F(CellTest, TopItemPictureTakesTouches) {
    CubeBlock* block = cell("1;5");
    // The touch area reaches about 40 points from the centre each way: 39 is inside and 41
    // outside. A plain cell has a background but no item picture, so it takes no touch even at its
    // centre.
    EXPECT_TRUE(block->containsPoint({360 - 39, 640 + 39}));
    EXPECT_FALSE(block->containsPoint({360 - 41, 640}));
    EXPECT_FALSE(cell("1")->containsPoint({360, 640}));
}

}  // namespace
