/*
 * Tests the bag screen from the player's package to the tip of a single item. A test sets stack
 * sizes, puts items into the package and then opens the screen, which spreads them over pages of
 * five rows and four columns. Cells are read through gridAt() or tapped through cellImage(), and a
 * tap opens the one tip, from which energy items can be used. Stack sizes and the package live in
 * shared models, so tests that open the bag several times with different contents empty the
 * package in between.
 */
#include <gtest/gtest.h>

#include <string>

#include "FeatureFixture.h"
#include "app/ScreenRegistry.h"
#include "base/ToolFunc.h"
#include "data/ChineseTextModel.h"
#include "data/ItemModel.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/core/Introspection.h"
#include "features/FeatureWidgets.h"
#include "features/PackageLayer.h"

namespace {

class Bag : public FeatureFixture {
protected:
    // Replaces bag_ without removing an earlier bag, so tests that call it in a loop remove theirs
    // at the end of each pass. The scene holds the layer; bag_ only points to it.
    PackageLayer* open() {
        bag_ = dynamic_cast<PackageLayer*>(ScreenRegistry::getInstance()->create("PackageLayer"));
        scene()->addChild(bag_, 9216);
        stepSeconds(0.5);
        return bag_;
    }
    // The tables hold positive stack sizes; tests set their own.
    static void setStack(unsigned item, uint16_t stack) {
        // Writes through the const pointer into the shared table entry, so all later lookups of
        // the item see the new size. The lookup is not checked: the item must exist in the table.
        const_cast<ItemElem*>(ItemModel::getInstance()->getData(item))->Limittimes = stack;
    }
    static void own(unsigned item, uint16_t count) { UserDataModel::getInstance()->getPackage()->addItem(item, count); }
    static int owned(unsigned item) { return UserDataModel::getInstance()->getPackage()->getItemNum(item); }
    // Needs open() first, and the cell's page must be the one on display for the tap to land on
    // it.
    void tapCell(int page, int row, int column) {
        tapNode(bag_->cellImage(page, row, column));
        stepSeconds(0.3);
    }
    // Callers make sure that a tip is open before they read its title.
    std::string tipText() const { return FeatureWidgets::textOf(FeatureWidgets::child(bag_->getTip(), "title")); }

    PackageLayer* bag_ = nullptr;
};

TEST_F(Bag, AnItemFillsCellsOfItsStackSize) {
    setStack(501, 10);
    own(501, 25);
    // A stack size of 0 counts as 1.
    setStack(502, 0);
    own(502, 2);
    open();
    // 25 hammers in stacks of 10 fill cells of 10, 10 and 5. The two items with stack size 0 take
    // a cell each, and the sixth cell stays empty with id and count 0.
    const int expected[][2] = {{501, 10}, {501, 10}, {501, 5}, {502, 1}, {502, 1}, {0, 0}};
    for (int n = 0; n < 6; ++n) {
        SCOPED_TRACE(n);
        // Cells fill row by row, four to a row: n = 5 is row 1, column 1.
        const PackageLayer::ItemGridData& cell = bag_->gridAt(0, n / 4, n % 4);
        EXPECT_EQ(int(cell.id), expected[n][0]);
        EXPECT_EQ(int(cell.count), expected[n][1]);
    }
}

TEST_F(Bag, PagesAndTheirButtonsFollowTheCellsPlaced) {
    struct Case {
        uint16_t cells;
        std::size_t pages;
        bool second, third;
        bool lastShown;  // the 60th cell is filled
    };
    // With a stack size of 1, each item takes one cell and a page holds 5 * 4 = 20. So 20 items
    // fit on one page, and item 21 and item 41 each start another. The 61st adds no fourth page,
    // because the bag stops at three.
    const Case cases[] = {{20, 1, false, false, false}, {21, 2, true, false, false}, {41, 3, true, true, false},
                          {61, 3, true, true, true}};
    setStack(501, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        // Without this the counts would add up: the second case would hold 20 + 21 items.
        UserDataModel::getInstance()->getPackage()->unLoad();
        own(501, c.cells);
        open();
        EXPECT_EQ(bag_->getPageView()->getPages().size(), c.pages);
        EXPECT_EQ(bag_->pageButton(2)->isVisible(), c.second);
        EXPECT_EQ(bag_->pageButton(3)->isVisible(), c.third);
        // The visible buttons are centred as a group: a single one sits in the middle, two sit 40
        // to either side of it.
        const float middle = bag_->pageButton(1)->getParent()->getContentSize().width * 0.5f;
        if (c.pages == 1) {
            EXPECT_FLOAT_EQ(bag_->pageButton(1)->getPositionX(), middle);
        }
        if (c.pages == 2) {
            EXPECT_FLOAT_EQ(bag_->pageButton(1)->getPositionX(), middle - 40);
            EXPECT_FLOAT_EQ(bag_->pageButton(2)->getPositionX(), middle + 40);
        }
        // Page 2, row 4, column 3 is the last of the 60 cells, counted from 0.
        EXPECT_EQ(bag_->gridAt(2, 4, 3).count != 0, c.lastShown);
        bag_->removeFromParent();
        step();
    }
}

TEST_F(Bag, TheTipOpensBesideTheCellByColumn) {
    setStack(501, 1);
    own(501, 4);
    open();
    struct Case {
        int column;
        engine::Vec2 anchor;
        const char* hidden[2];
    };
    // The anchor keeps the tip on the screen side with room: in column 0 its left edge is at the
    // anchor and it extends right, in column 3 it extends left, and in the middle columns it
    // extends upwards. The two names are the parts hidden for that column.
    const Case cases[] = {{0, {0, 0.5f}, {"arrows", "Image_13"}},
                          {1, {0.5f, 0}, {"Image_13", "Image_8"}},
                          {2, {0.5f, 0}, {"Image_13", "Image_8"}},
                          {3, {1, 0.5f}, {"arrows", "Image_8"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // The open tip covers its neighbours: a touch beside it closes it first.
        tap({700, 1270});
        tapCell(0, 0, c.column);
        ASSERT_NE(bag_->getTip(), nullptr);
        EXPECT_EQ(bag_->getTip()->getAnchorPoint(), c.anchor);
        for (const char* name : c.hidden) EXPECT_FALSE(FeatureWidgets::child(bag_->getTip(), name)->isVisible()) << name;
        EXPECT_EQ(tipText(), "Hammer");
        // A hammer cannot be used from the bag, unlike the energy items further down.
        EXPECT_FALSE(FeatureWidgets::child(bag_->getTip(), "Button_use")->isVisible());
    }
}

TEST_F(Bag, ATouchOutsideTheTipClosesIt) {
    own(2, 1);
    open();
    tapCell(0, 0, 0);
    ASSERT_NE(bag_->getTip(), nullptr);
    tap({700, 1270});
    EXPECT_EQ(bag_->getTip(), nullptr);
    // -1 is the item id reported while no tip is open.
    EXPECT_EQ(bag_->getTipItemId(), -1);
}

TEST_F(Bag, ATouchThatEndsOnAnotherCellOpensNothing) {
    setStack(501, 1);
    own(501, 2);
    open();
    touchBegan(engine::introspect::worldPosition(bag_->cellImage(0, 0, 0)));
    step();
    // Both cells hold a hammer, so only the change of cell between press and release can keep the
    // tip closed.
    touchEnded(engine::introspect::worldPosition(bag_->cellImage(0, 0, 1)));
    step();
    EXPECT_EQ(bag_->getTip(), nullptr);
}

TEST_F(Bag, ACellOnTheSecondPageOpensItsTip) {
    // Twenty single cells of item 2 fill the first page and push the hammer to the first cell of
    // the second.
    setStack(2, 1);
    own(2, 20);
    own(501, 1);
    open();
    bag_->getPageView()->scrollToPage(1, 0);
    stepSeconds(0.3);
    ASSERT_EQ(bag_->getPageView()->getCurPageIndex(), 1);
    tapCell(1, 0, 0);
    ASSERT_NE(bag_->getTip(), nullptr);
    EXPECT_EQ(tipText(), "Hammer");
}

TEST_F(Bag, AGestureDuringWhichThePageTurnedOpensNoTip) {
    setStack(501, 1);
    // The 21st hammer is needed for a second page to turn to. Both ends of the touch are at row 0,
    // column 0, so only the page differs.
    own(501, 21);
    open();
    touchBegan(engine::introspect::worldPosition(bag_->cellImage(0, 0, 0)));
    step();
    bag_->getPageView()->scrollToPage(1, 0);
    stepSeconds(0.3);
    touchEnded(engine::introspect::worldPosition(bag_->cellImage(1, 0, 0)));
    step();
    EXPECT_EQ(bag_->getTip(), nullptr);
}

TEST_F(Bag, EnergyItemsAreUsedFromTheTip) {
    struct Case {
        const char* what;
        unsigned item;
        unsigned energy;
        unsigned energyAfter;
        int left;
        int toast;  // 0 for none
    };
    // 28 + 5 would be 33, but the bar stops at 30. At 30 the bottle is refused: it stays in the
    // package and toast 35 appears. Item 4 is used up even at 30, because it does not add to the
    // bar.
    const Case cases[] = {
        {"a bottle of 5 at 28 fills up", 1, 28, 30, 0, 0},
        {"a full bar takes nothing", 1, 30, 30, 1, 35},
        {"unlimited energy whatever the energy", 4, 30, 30, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserDataModel::getInstance()->getPackage()->unLoad();
        data().physical = c.energy;
        data().noLimitTime = 0;
        own(c.item, 1);
        open();
        tapCell(0, 0, 0);
        ASSERT_NE(bag_->getTip(), nullptr);
        tapNode(FeatureWidgets::child(bag_->getTip(), "Button_use"));
        step();
        EXPECT_EQ(data().physical, c.energyAfter);
        EXPECT_EQ(owned(c.item), c.left);
        // The tip closes in every case, also when the item was refused.
        EXPECT_EQ(bag_->getTip(), nullptr);
        if (c.toast) {
            EXPECT_EQ(toastText(), ChineseTextModel::getInstance()->getDataWithCheckPointNum(c.toast));
        }
        if (c.item == 4) {
            // The field takes the time of use itself, with no duration added.
            EXPECT_EQ(data().noLimitTime, unsigned(ToolFunc::getCurrentTime()));
        }
        // The open bag is refreshed too: its first cell shows what is left in the package.
        EXPECT_EQ(bag_->gridAt(0, 0, 0).count, c.left);
        bag_->removeFromParent();
        stepSeconds(1.5);
    }
}

}  // namespace
