/*
 * Checks the shop screen: how packs and items are laid out, and how a touch becomes a purchase
 * dialog, a page scroll or nothing. The tests find an offer's middle in world space and send
 * touches there, so the real hit testing and gesture rules are at work. Packs are on page 0 and
 * items on page 1, so a test that touches an item calls open and then showItems. What a touch led
 * to is read from the number of BuyItemLayer nodes.
 */
#include <gtest/gtest.h>

#include "FeatureFixture.h"
#include "app/ScreenRegistry.h"
#include "base/ToolFunc.h"
#include "data/ChineseTextModel.h"
#include "data/player/Shop.h"
#include "data/player/UserDataModel.h"
#include "engine/ui/ListView.h"
#include "features/BuyItemLayer.h"
#include "features/FeatureWidgets.h"
#include "features/ItemofShop.h"
#include "features/PageView2.h"
#include "features/ShopLayer.h"

namespace {

class ShopScreen : public FeatureFixture {
protected:
    // Keeps the screen in shop_, which the other helpers use, so a test has to call this first.
    ShopLayer* open() {
        shop_ = dynamic_cast<ShopLayer*>(ScreenRegistry::getInstance()->create("ShopLayer"));
        scene()->addChild(shop_, 9217);
        stepSeconds(0.3);
        return shop_;
    }
    // Switches to page 1; the second of steps lets the pages come to rest, since offer positions
    // are measured in world space and would be stale during the scroll.
    void showItems() {
        shop_->testUpdatePageButton(1, false);
        stepSeconds(1.0);
    }
    // The middle of the pack row or item cell of a shop id, in world space.
    engine::Vec2 offer(int shopId) const {
        engine::Node* found = nullptr;
        walk(shop_->getPageView(), [&](engine::Node* node) {
            // The walk goes on after a match, so this keeps the first one.
            if (found) return;
            // A pack row carries the shop id in its own tag. Its parent is the list's inner
            // container, so the list is two levels up.
            const bool row = node->getTag() == shopId + ShopLayer::kOfferTagBase && node->getParent() &&
                             dynamic_cast<engine::ui::ListView*>(node->getParent()->getParent());
            // A cell's own tag tells its place among the four of a row, not what it sells; the
            // shop id sits in the tag of its Image_bubble. A cell for 1002 is thus found by a
            // bubble tagged 1002 + kOfferTagBase.
            const bool cell = node->getTag() >= ShopLayer::kCellTagBase && node->getTag() < ShopLayer::kCellTagBase + 4 &&
                              FeatureWidgets::child(node, "Image_bubble") &&
                              FeatureWidgets::child(node, "Image_bubble")->getTag() == shopId + ShopLayer::kOfferTagBase;
            if (row || cell) found = node;
        });
        // An id that is not on the pages gives the zero point, not a failure.
        if (!found) return {};
        const engine::Size size = found->getContentSize();
        return found->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // A step after each event gives the screen a frame to handle it before the next one arrives.
    void drag(const engine::Vec2& from, const engine::Vec2& to) {
        touchBegan(from);
        step();
        touchMoved(to);
        step();
        touchEnded(to);
        step();
    }
    std::size_t dialogs() const { return nodesOfType("BuyItemLayer").size(); }

    ShopLayer* shop_ = nullptr;
};

// Three packs fill three rows, and nine items split into rows of 4, 4 and 1. Cells are kept in
// shop order, so index 5 is 1006.
TEST_F(ShopScreen, ShippedEntriesGiveOnePackARowAndItemRowsOfFour) {
    open();
    EXPECT_EQ(shop_->getSuitList()->getItems().size(), 3u);
    ASSERT_EQ(shop_->getItemList()->getItems().size(), 3u);
    const std::size_t cells[] = {4, 4, 1};
    for (int row = 0; row < 3; ++row) EXPECT_EQ(shop_->getItemList()->getItem(row)->getChildren().size(), cells[row]);
    ASSERT_EQ(shop_->getCells().size(), 9u);
    // 1001 has a daily limit of 3, 1006 none.
    EXPECT_TRUE(shop_->getCells()[0]->getLimitMark()->isVisible());
    EXPECT_FALSE(shop_->getCells()[5]->getLimitMark()->isVisible());
    EXPECT_EQ(shop_->getCells()[5]->getItemID(), 1006);
    // Every shipped entry sells one piece: no piece count.
    EXPECT_FALSE(FeatureWidgets::child(shop_->getItemList()->getItem(0), "Label_Buy_Count")->isVisible());
    EXPECT_EQ(FeatureWidgets::textOf(widget("Label_19")), "0");
}

TEST_F(ShopScreen, ATapOnAnOfferOpensItsBuyDialog) {
    open();
    tap(offer(2001));
    step();
    ASSERT_EQ(dialogs(), 1u);
    EXPECT_EQ(only<BuyItemLayer>()->getShopId(), 2001);
}

// The limit is inclusive and holds for each axis: 5.0 still opens the dialog, 5.1 does not. An
// opened dialog is removed after its case, so the next count starts from 0.
TEST_F(ShopScreen, AGestureIsATapOnlyWithinFivePointsOfItsStart) {
    struct Case {
        float dx, dy;
    };
    const Case cases[] = {{5.0f, 0}, {0, -5.0f}, {5.1f, 0}, {0, 6.0f}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        const engine::Vec2 start = offer(2002);
        drag(start, start + engine::Vec2(c.dx, c.dy));
        EXPECT_EQ(dialogs(), std::abs(c.dx) <= 5.0f && std::abs(c.dy) <= 5.0f ? 1u : 0u);
        for (engine::Node* dialog : nodesOfType("BuyItemLayer")) dialog->removeFromParent();
        step();
    }
}

// The closing tap on 1002 proves that the offer does open a dialog, so the 0 before it is due to
// the drag across two cells.
TEST_F(ShopScreen, BeginningAndEndingOnDifferentOffersOpensNothing) {
    open();
    showItems();
    drag(offer(1001), offer(1002));
    EXPECT_EQ(dialogs(), 0u);
    tap(offer(1002));
    step();
    EXPECT_EQ(dialogs(), 1u);
}

// A first move of (0, 10) locks the gesture to vertical, and the 150 points to the left that
// follow are ignored. With (10, 10) both axes are equal, which counts as horizontal, and the pages
// follow by more than 100.
TEST_F(ShopScreen, TheFirstMoveDecidesTheAxisAndATieIsHorizontal) {
    open();
    const engine::Vec2 start = offer(2001);
    const float before = shop_->getPageView()->getInnerContainerPosition().x;
    for (const engine::Vec2 first : {engine::Vec2(0, 10), engine::Vec2(10, 10)}) {
        touchBegan(start);
        step();
        touchMoved(start + first);
        step();
        touchMoved(start + first + engine::Vec2(-150, 0));
        step();
        const float moved = shop_->getPageView()->getInnerContainerPosition().x - before;
        if (first.x == 0) {
            EXPECT_FLOAT_EQ(moved, 0) << "vertical: the pages stay";
        } else {
            EXPECT_LT(moved, -100) << "a tie is horizontal: the pages follow";
        }
        touchEnded(start + first + engine::Vec2(-150, 0));
        // The pages need time to settle after the release, and neither long drag may have opened a
        // dialog by the end.
        stepSeconds(1.0);
    }
    EXPECT_EQ(dialogs(), 0u);
}

TEST_F(ShopScreen, AnOfferAtItsDailyLimitAnswersInsteadOfSelling) {
    // Bought today: the shop's day check keeps today's purchases.
    player().setDiscountDay(unsigned(ToolFunc::getCurrentTime()));
    // A single purchase is enough to reach the daily limit of 1009. It is made before the shop
    // opens, so the screen starts with the offer used up.
    UserDataModel::getInstance()->getShop()->buyItem(1009, 1);
    open();
    showItems();
    tap(offer(1009));
    step();
    EXPECT_EQ(dialogs(), 0u);
    EXPECT_EQ(toastText(), ChineseTextModel::getInstance()->getDataWithCheckPointNum(34));
}

// Page indexes start at 0, so 1 is the item page. The highlight has to move with it, leaving the
// pack button plain.
TEST_F(ShopScreen, OpenedForTheKitchenItShowsTheItemPageHighlighted) {
    open();
    showItems();
    EXPECT_EQ(shop_->getPageView()->getCurPageIndex(), 1);
    EXPECT_TRUE(widget("Button_item")->isHighlighted());
    EXPECT_FALSE(widget("Button_suit")->isHighlighted());
}

TEST_F(ShopScreen, ThePlusOpensTheRechargeScreenAndGoldChangesRedrawTheCounter) {
    open();
    tapNode(widget("Button_add"));
    step();
    EXPECT_EQ(nodesOfType("DepositLayer").size(), 1u);
    // The shop is still open below the recharge screen, and its counter must follow a change of
    // gold made elsewhere, from 0 to 250.
    player().addCoin(250, COIN_REWARD);
    stepSeconds(0.2);
    EXPECT_EQ(FeatureWidgets::textOf(widget("Label_19")), "250");
}

}  // namespace
