/*
 * Checks what a sign-in day pays and how the board previews the days ahead. Paying starts with the
 * SIGNIN notification on an open board, and the tests compare gold, silver, bag, syncs and flying
 * coins before and after it. Items are granted on days that also pay gold, and one test holds the
 * shipped table to that rule. The preview tests tap a later day and read the bubble's text, rows
 * and pointer, then how it hides or switches to another day.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HomeSignInFixture.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "data/RewardModels.h"
#include "data/player/Package.h"
#include "data/player/SigninModel.h"
#include "data/player/UserDataModel.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "home/SignInAwardLayer.h"
#include "home/SignInLayer.h"
#include "home/SignInReward.h"

namespace {

class HomeSignInRewards : public HomeSignInFixture {
protected:
    void SetUp() override {
        HomeSignInFixture::SetUp();
        // The coins the board's bursts fly with.
        for (const char* coin : {"animation/silveryCoin.png", "animation/silveryCoinLie.png", "animation/Coin.png",
                                 "animation/CoinLie.png"}) {
            // The four names share one 40 by 30 cut of the test sheet, because the tests count the
            // coins and do not look at the picture.
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::create("test/sheet.png", engine::Rect(0, 0, 40, 30)), coin);
        }
    }
    // Sprites flying on the board.
    static std::size_t flying() {
        std::size_t count = 0;
        // A bool adds 0 or 1. Direct children of the board that are sprites count, whether they
        // fly or not, so callers take the difference to an earlier count.
        for (engine::Node* child : board()->getChildren()) count += dynamic_cast<engine::Sprite*>(child) != nullptr;
        return count;
    }
    // Posts what follows an accepted sign-in, so no server is needed.
    static void signIn() { NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::SIGNIN); }
    static uint16_t inBag(uint32_t item) { return UserDataModel::getInstance()->getPackage()->getItemNum(item); }
};

TEST_F(HomeSignInRewards, EachShippedDayPaysItsRow) {
    struct Case {
        int day;
        unsigned gold, silver;
        std::vector<std::pair<uint32_t, uint16_t>> items;
        std::vector<int> syncs;
        std::size_t coins;
    };
    const Case cases[] = {
        {0, 0, 100, {}, {}, 10},
        // Gold days: three columns of silver coins (4, 5, 3) and five gold ones.
        {6, 5, 0, {}, {5}, 17},
        // A day without gold lists no item: it would not pay one.
        {1, 0, 100, {{502, 0}}, {}, 10},
        {30, 20, 700, {{4, 1}, {506, 2}}, {5}, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        // An empty bag per case lets the item counts below be compared as they are, while gold and
        // silver are compared as differences.
        player().reset();
        recordSyncs();
        syncs_.clear();
        // Today is the day under test and the one before it is the last signed. For day 0 that
        // gives client day -1, which means no day signed yet.
        state(c.day, c.day - 1, 1);
        openBoard();
        // Taken after the board is open and before the sign-in, so sprites that belong to the
        // board itself drop out of the difference.
        const std::size_t before = flying();
        const unsigned gold = data().gold;
        const unsigned silver = data().silver;
        signIn();
        EXPECT_EQ(board()->getShownDay(), c.day);
        EXPECT_EQ(data().gold - gold, c.gold);
        EXPECT_EQ(data().silver - silver, c.silver);
        for (const auto& [item, count] : c.items) EXPECT_EQ(inBag(item), count) << item;
        // Days that pay gold sync once with code 5; days with silver alone sync nothing.
        EXPECT_EQ(syncs_, c.syncs);
        EXPECT_EQ(flying() - before, c.coins);
        EXPECT_FALSE(board()->getDay(c.day)->isBright());
        board()->removeFromParent();
        step();
    }
}

TEST_F(HomeSignInRewards, ADayWithoutGoldGrantsNoItemsItLists) {
    auto row = std::make_unique<SignInAwardElem>();
    // A row number away from the shipped days used here, so the test does not overwrite one of
    // them.
    row->ID = 99;
    row->SilverNum = 100;
    row->ItemID[0] = 502;
    row->ItemNum[0] = 1;
    SignInAwardModel::getInstance()->setData(std::move(row));
    const unsigned silver = data().silver;
    // The row sets no gold, so the item part is skipped: silver rises by 100 and item 502 stays
    // out of the bag.
    SignInReward::pay(99);
    EXPECT_EQ(data().silver - silver, 100u);
    EXPECT_EQ(inBag(502), 0);
}

// Guards the table against a silent loss: an item listed on a day without gold would be dropped by
// the payment with no error.
TEST_F(HomeSignInRewards, NoShippedDayListsAnItemItWouldNotPay) {
    for (int day = 0; day < SignInLayer::kDays; ++day) {
        const SignInAwardElem* row = SignInAwardModel::getInstance()->getData(day);
        ASSERT_NE(row, nullptr) << day;
        if (row->GoldNum > 0) continue;
        // An item id below 1 marks an empty slot.
        for (int n = 0; n < SignInAwardElem::kItems; ++n) EXPECT_LT(row->ItemID[n], 1) << "day " << day;
    }
}

TEST_F(HomeSignInRewards, AFutureDayShowsItsRewardOnTheSideFacingIt) {
    // Day 1 is today and already signed, so day 6 is 6 - 1 = 5 days ahead.
    state(1, 1, 0);
    openBoard();
    tapNode(board()->getDay(6));
    SignInAwardLayer* bubble = board()->getAwardBubble();
    ASSERT_TRUE(board()->isAwardShown());
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_EQ(bubble->getDaysAheadText()->getString(), "Sign in 5 more days to collect this reward");
    // Day 6 pays gold: one gold row above the silver row, and the pointer on the right.
    EXPECT_EQ(bubble->getRowCount(), 1);
    ASSERT_NE(bubble->getPointer(), nullptr);
    EXPECT_FLOAT_EQ(bubble->getPointer()->getRotation(), -90.f);
    // While the bubble is up, the days and the close button take no touches of their own; they get
    // them back when it hides.
    EXPECT_FALSE(board()->getDay(7)->isTouchEnabled());
    EXPECT_FALSE(part("Button_X")->isTouchEnabled());
    // Just over three seconds, by which time the bubble has hidden by itself.
    stepSeconds(3.1);
    EXPECT_FALSE(board()->isAwardShown());
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_TRUE(board()->getDay(7)->isTouchEnabled());
}

// The row count leaves out the silver row: day 30 with gold and two items gives 3, day 3 with
// silver alone gives 0. The pointer's rotation tells on which side of the day the bubble stands.
TEST_F(HomeSignInRewards, TheBubbleSidesAndRowsFollowTheDay) {
    struct Case {
        int day;
        float rotation;
        int rows;
    };
    // 13: left, silver only; 30: below, gold and two items; 3: below, silver only.
    for (const Case& c : {Case{13, 90.f, 1}, Case{30, 0.f, 3}, Case{3, 0.f, 0}}) {
        SCOPED_TRACE(c.day);
        state(1, 1, 0);
        openBoard();
        tapNode(board()->getDay(c.day));
        SignInAwardLayer* bubble = board()->getAwardBubble();
        EXPECT_EQ(bubble->getRowCount(), c.rows);
        ASSERT_NE(bubble->getPointer(), nullptr);
        EXPECT_FLOAT_EQ(bubble->getPointer()->getRotation(), c.rotation);
        board()->removeFromParent();
        step();
    }
}

TEST_F(HomeSignInRewards, TodayAndPastDaysShowNoPreview) {
    state(4, 4, 0);
    openBoard();
    for (int day : {0, 4}) {
        // The handler is called directly, so the refusal has to come from onClick and not from a
        // day that takes no touch.
        board()->onClick(board()->getDay(day), engine::ui::Widget::TouchEventType::ENDED);
        EXPECT_FALSE(board()->isAwardShown()) << day;
    }
}

TEST_F(HomeSignInRewards, ATouchElsewhereHidesTheBubbleAndOnAnotherDayShowsThatOne) {
    state(1, 1, 0);
    openBoard();
    tapNode(board()->getDay(9));
    ASSERT_TRUE(board()->isAwardShown());
    // A point near the screen corner, away from the days.
    tap({5, 5});
    EXPECT_FALSE(board()->isAwardShown());
    tapNode(board()->getDay(9));
    ASSERT_TRUE(board()->isAwardShown());
    // The first bubble is still up and the days are not touch enabled, yet this one tap must move
    // the preview to day 16, which is 16 - 1 = 15 days ahead.
    tapNode(board()->getDay(16));
    EXPECT_TRUE(board()->isAwardShown());
    EXPECT_EQ(board()->getAwardBubble()->getDaysAheadText()->getString(), "Sign in 15 more days to collect this reward");
}

}  // namespace
