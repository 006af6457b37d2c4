/*
 * Plays the battle menu's item strip by touch, from choosing an item to using it up or buying it.
 * A touch on a filled button selects it and posts the begin note, and applied() then reports the
 * use to the menu. A touch on an empty button sends a purchase, which lands in a list here instead
 * of a shop, and succeed() plays the shop's answer. The tests stock the bag before showStrip() and
 * follow the notes to the board in the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DisplayFixture.h"
#include "app/RechargePort.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "battle/BattleItemBtn.h"
#include "battle/GameEffectLayer.h"
#include "battle/GameMenuLayer.h"
#include "data/DataModelOperater.h"
#include "data/ItemModel.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

// Shop rows of the shipped table: 1001 hammer (code 101, price 2), 1002 undo, 1004 reshuffle,
// 1006 five more moves.
constexpr int kHammerRow = 1001;
// Strips are given by shop row, but buttons are found by item id: row 1001 sells item 501, 1002
// item 502, 1004 item 504 and 1006 item 506.
constexpr int kUndoRow = 1002;
constexpr int kReshuffleRow = 1004;
constexpr int kAddStepsRow = 1006;

class BattleItemStripTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        // The player is a singleton, so items left by an earlier test would change the counts
        // here.
        UserDataModel::getInstance()->reset();
        // The lambda holds a pointer to this fixture, so TearDown() has to clear it before the
        // fixture is destroyed.
        RechargePort::send = [this](int code, int price) { purchases.emplace_back(code, price); };
        // The strip's button pictures, so that a touch finds the buttons.
        for (const char* name : {"animation/cube0_12.png", "animation/cube0_13.png"})
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::create("animation/strip_test.png", engine::Rect(0, 0, 100, 100)), name);
        // Both notes go to one log, so the tests can check their order as well as their number.
        for (const char* key : {ObserverName::ONDAOJUMODE_BEGIN_INGAME, ObserverName::ONDAOJU_CANCEL_USED_INGAME})
            NotificationCenterExtra::getInstance()->registeObserver(
                &log, key == ObserverName::ONDAOJUMODE_BEGIN_INGAME ? ENGINE_CALLFUNCO_SELECTOR(Log::begin) : ENGINE_CALLFUNCO_SELECTOR(Log::cancel),
                key, nullptr);
    }
    void TearDown() override {
        // The log is a member of the fixture, so it must leave the notification centre before it
        // is destroyed.
        NotificationCenterExtra::getInstance()->removeAll(&log);
        RechargePort::send = nullptr;
        // Some tests change or drop rows of the shared item table; emptying and reloading it gives
        // later tests the shipped rows.
        ItemModel::getInstance()->clear();
        DataModelOperater::getInstance()->initAllDataModel();
        DisplayFixture::TearDown();
    }
    // A level of 20 moves with the given strip.
    GameMenuLayer* showStrip(const std::vector<int32_t>& rows, int moves = 20) {
        // The strip and the level are set first, because show() builds the menu from them.
        battleItems = rows;
        setLevel(1, static_cast<uint16_t>(moves), "201;5", 100, 200, 300);
        return show();
    }
    // Replaces the item table with a copy in which one item has another limit per battle. The rows
    // are copied before clear(), which ends the originals, and then handed back one by one. An id
    // the table lacks changes nothing.
    static void setUseLimit(uint32_t id, int32_t limit) {
        ItemModel* model = ItemModel::getInstance();
        std::vector<std::unique_ptr<ItemElem>> rows;
        for (const auto& record : model->getAllData()) {
            rows.push_back(std::make_unique<ItemElem>(*record.second));
            if (record.first == id) rows.back()->Battletimes = limit;
        }
        model->clear();
        for (auto& row : rows) model->setData(std::move(row));
    }
    BattleItemBtn* button(int itemId) const { return menu->getBattleBtn(itemId); }
    void touch(int itemId) { tapNode(button(itemId)->getButton()); }
    // The board applied the chosen item.
    void applied() { menu->UseBattleItem(true); }
    // The success names no item, so the menu has to credit whatever it has noted as pending.
    void succeed() { NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::RechargeSuc); }
    Package* bag() const { return UserDataModel::getInstance()->getPackage(); }

    // Derives from engine::Ref because the notification centre calls its selectors on such
    // objects.
    struct Log : engine::Ref {
        void begin(engine::Ref*) { keys.push_back("begin"); }
        void cancel(engine::Ref*) { keys.push_back("cancel"); }
        std::vector<std::string> keys;
    } log;
    std::vector<std::pair<int, int>> purchases;
};

TEST_F(BattleItemStripTest, TheFirstUseTakesTheExtraTheSecondAnOwnedOneTheThirdIsRefused) {
    setUseLimit(501, 1);
    bag()->addItem(501, 2);
    bag()->addTempCount(501, 1);
    showStrip({kHammerRow});
    BattleItemBtn* hammer = button(501);
    ASSERT_NE(hammer, nullptr);
    // Two owned and one extra use are shown as one count.
    EXPECT_EQ(hammer->getCount(), 3);

    touch(501);
    EXPECT_EQ(menu->getCurrentUsedDjId(), 501);
    applied();
    EXPECT_EQ(hammer->getExtra(), 0);
    EXPECT_EQ(hammer->getUsed(), 0) << "an extra use is not charged to the limit";
    EXPECT_EQ(bag()->getItemNum(501), 2u);
    // -1 means that no item is chosen, so the next touch selects afresh.
    EXPECT_EQ(menu->getCurrentUsedDjId(), -1);

    // With the extra gone, this use is paid from the bag, 2 to 1, and counts towards the limit of
    // 1.
    touch(501);
    applied();
    EXPECT_EQ(hammer->getUsed(), 1);
    EXPECT_EQ(bag()->getItemNum(501), 1u);
    EXPECT_EQ(hammer->getCountLabel()->getString(), "1");

    // One hammer is still owned, so it is the limit that refuses the touch, and no purchase is
    // started either.
    touch(501);
    EXPECT_FALSE(hammer->isSelected());
    EXPECT_EQ(menu->getCurrentUsedDjId(), -1);
    EXPECT_EQ(log.keys, (std::vector<std::string>{"begin", "begin", "cancel"})) << "the refusal also tells the board";
    EXPECT_EQ(hammer->getButton()->getOpacity(), 180) << "dimmed at its limit";
    EXPECT_TRUE(purchases.empty());
}

TEST_F(BattleItemStripTest, TwoTouchesOnAButtonSelectAndDeselect) {
    bag()->addItem(502, 1);
    showStrip({kHammerRow, kUndoRow});
    touch(502);
    EXPECT_TRUE(button(502)->isSelected());
    EXPECT_TRUE(menu->isBattleBtnSelected());
    EXPECT_TRUE(button(502)->getNameLabel()->isVisible());
    touch(502);
    EXPECT_FALSE(menu->isBattleBtnSelected());
    EXPECT_FALSE(button(502)->getNameLabel()->isVisible());
    EXPECT_EQ(log.keys, (std::vector<std::string>{"begin", "cancel"}));
}

TEST_F(BattleItemStripTest, AnEmptyButtonTouchedWhileAnotherIsSelectedOnlyCancels) {
    bag()->addItem(502, 1);
    showStrip({kHammerRow, kUndoRow});
    touch(502);
    // The hammer has no uses and would normally start a purchase. While the undo item is selected,
    // the touch only ends that selection, with a single cancel note.
    touch(501);
    EXPECT_TRUE(purchases.empty());
    EXPECT_EQ(menu->getPendingPurchase(), -1);
    EXPECT_FALSE(menu->isPaused());
    EXPECT_FALSE(menu->isBattleBtnSelected());
    EXPECT_EQ(log.keys, (std::vector<std::string>{"begin", "cancel"}));
}

TEST_F(BattleItemStripTest, TheAddStepsButtonShowsAtFiveMovesNotAtSix) {
    showStrip({kHammerRow, kAddStepsRow}, 7);
    stepSeconds(1.0);
    // The strip starts with 7 moves, so the two cuts give 6 and then 5, one on each side of the
    // threshold.
    menu->cutStepNum();
    EXPECT_FALSE(button(506)->isVisible()) << "6 moves left";
    menu->cutStepNum();
    EXPECT_TRUE(button(506)->isVisible()) << "5 moves left";
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(button(501)->getPositionX(), 60) << "the buttons close up";
}

// Choosing 511 before the level gave the 504 button one extra use, shown on its own badge.
TEST_F(BattleItemStripTest, TheReshuffleBoosterGivesTheReshuffleButtonAnExtraUse) {
    bag()->addTempCount(511, 1);
    bag()->addTempCount(504, 1);
    showStrip({kHammerRow, kReshuffleRow});
    EXPECT_EQ(button(504)->getExtra(), 1);
    EXPECT_EQ(button(504)->getCount(), 1);
    // The badge picture depends on extra uses: num.png for a button that has one, num1.png for a
    // button without.
    EXPECT_EQ(button(504)->getBadge()->getTextureName(), "ui/Commonres/icon/num.png");
    EXPECT_EQ(button(501)->getBadge()->getTextureName(), "ui/Commonres/icon/num1.png");
}

TEST_F(BattleItemStripTest, TheBoostersPlayOneSecondIn) {
    bag()->addTempCount(510, 1);
    bag()->addTempCount(508, 1);
    NoteCounter lineBooster;
    NotificationCenterExtra::getInstance()->registeObserver(&lineBooster, ENGINE_CALLFUNCO_SELECTOR(NoteCounter::heard),
                                                            ObserverName::ONHENGSHUEFFECTBUY, nullptr);
    showStrip({kHammerRow});
    stepSeconds(0.9);
    // At 0.9 seconds nothing has been posted yet; at 1.1 the line booster has been announced once,
    // while the added moves come later still.
    EXPECT_EQ(lineBooster.count, 0);
    stepSeconds(0.2);
    EXPECT_EQ(lineBooster.count, 1);
    EXPECT_EQ(menu->getStepNum(), 20);
    stepSeconds(2.0);
    EXPECT_EQ(menu->getStepNum(), 23) << "three more moves";
    // The counter is a local object, so it has to be removed before the test returns.
    NotificationCenterExtra::getInstance()->removeAll(&lineBooster);
}

TEST_F(BattleItemStripTest, ABoughtItemLandsOnce) {
    showStrip({kHammerRow});
    touch(501);
    // The shop is asked by the row's code and price, 101 and 2, not by item id 501.
    EXPECT_EQ(purchases, (std::vector<std::pair<int, int>>{{101, 2}}));
    EXPECT_TRUE(menu->isPaused());
    EXPECT_EQ(menu->getPendingPurchase(), 501);
    // Opening a purchase also tells the board to leave item mode, though nothing was selected.
    EXPECT_EQ(log.keys, (std::vector<std::string>{"cancel"}));
    succeed();
    EXPECT_EQ(bag()->getItemNum(501), 1u);
    EXPECT_FALSE(menu->isPaused());
    EXPECT_EQ(button(501)->getCountLabel()->getString(), "0") << "redrawn 0.1 s later";
    stepSeconds(0.15);
    EXPECT_EQ(button(501)->getCountLabel()->getString(), "1");
    // The first success cleared the pending purchase, so a repeated one finds nothing to credit.
    succeed();
    EXPECT_EQ(bag()->getItemNum(501), 1u) << "a later success credits nothing";
}

// Nothing reports a cancel: the next touch on the battle ends the hold, the purchase stays
// pending, and a late success still credits it.
TEST_F(BattleItemStripTest, ATouchOnTheBattleEndsTheHoldOfACancelledPurchase) {
    showStrip({kHammerRow});
    touch(501);
    ASSERT_TRUE(menu->isPaused());
    // Taps the battle itself and not the strip, which ends the pause but starts no new purchase.
    tap(engine::Vec2(360, 640));
    EXPECT_FALSE(menu->isPaused());
    EXPECT_EQ(menu->getPendingPurchase(), 501);
    succeed();
    EXPECT_EQ(bag()->getItemNum(501), 1u);
}

TEST_F(BattleItemStripTest, AfterACancelledItemPurchaseTheOffersSuccessCreditsOnlyTheOffer) {
    showStrip({kHammerRow}, 1);
    addItemPath();
    stepSeconds(1.0);
    // Leaves a hammer purchase open without an answer, so that the offer's purchase has an older
    // one to replace.
    touch(501);
    menu->cutStepNum();
    // Called for its effect, not its answer: with the last move gone it opens the offer.
    menu->isGameOver();
    ASSERT_TRUE(menu->isOfferOpen());
    tapNode(engine::ui::Helper::seekWidgetByName(menu->getOffer(), "Button_Buy"));
    EXPECT_EQ(purchases, (std::vector<std::pair<int, int>>{{101, 2}, {106, 2}}));
    // The menu tracks one purchase at a time. The offer's took the place of the hammer's, so this
    // success adds five moves to the 0 left and no hammer to the bag.
    succeed();
    EXPECT_FALSE(menu->isOfferOpen());
    EXPECT_EQ(bag()->getItemNum(501), 0u);
    EXPECT_EQ(menu->getPendingPurchase(), -1);
    stepSeconds(2.5);
    EXPECT_EQ(menu->getStepNum(), 5);
}

// An entry without a shop row gets no button; the others keep their list index, so a purchase
// still uses the shop row of that index.
TEST_F(BattleItemStripTest, AnEntryWithoutAShopRowGetsNoButton) {
    showStrip({9999, kUndoRow});
    ASSERT_EQ(menu->getBattleBtnVec().size(), 1u);
    // Row 9999 takes index 0 without a button, so the undo button keeps tag 1, the index of its
    // own shop row.
    EXPECT_EQ(button(502)->getButton()->getTag(), 1);
    touch(502);
    EXPECT_EQ(purchases, (std::vector<std::pair<int, int>>{{102, 1}}));
    // Index 0 has no button, so the click must not send a second purchase.
    menu->onBattleBtnClick(0);
    EXPECT_EQ(purchases.size(), 1u);
}

// An item the table lacks keeps its dimmed button and cannot be chosen.
TEST_F(BattleItemStripTest, AnItemWithoutATableRowCannotBeChosen) {
    ItemModel* model = ItemModel::getInstance();
    // Copies every row but 501 before clear() ends the originals, then puts the copies back.
    std::vector<std::unique_ptr<ItemElem>> rows;
    for (const auto& record : model->getAllData())
        if (record.first != 501) rows.push_back(std::make_unique<ItemElem>(*record.second));
    model->clear();
    for (auto& row : rows) model->setData(std::move(row));
    // One hammer is owned, so the refusal comes from the missing table row, which leaves a use
    // limit of 0, and not from an empty count.
    bag()->addItem(501, 1);
    showStrip({kHammerRow});
    EXPECT_EQ(button(501)->getUseLimit(), 0);
    EXPECT_EQ(button(501)->getButton()->getOpacity(), 180);
    touch(501);
    EXPECT_EQ(menu->getCurrentUsedDjId(), -1);
    EXPECT_EQ(log.keys, (std::vector<std::string>{"cancel"}));
}

// A gift box's item flies to its button, which gains a use; an item without a button gains none.
TEST_F(BattleItemStripTest, AGiftBoxItemGivesItsButtonAnExtraUse) {
    showStrip({kHammerRow});
    GameEffectLayer* effects = GameEffectLayer::create();
    // The effect layer needs the menu to find the button that belongs to an item.
    effects->setMenuLayer(menu);
    engine::Director::getInstance()->getRunningScene()->addChild(effects, 0, 6);
    effects->showLiheDaoJuAction(501, engine::Vec2(100, 100));
    effects->showLiheDaoJuAction(502, engine::Vec2(100, 100));
    // No time is stepped before this check: the use is credited when the flight starts, not when
    // the picture arrives.
    EXPECT_EQ(button(501)->getExtra(), 1);
    EXPECT_EQ(button(501)->getCount(), 1);
    EXPECT_EQ(bag()->getItemNum(501), 0u) << "extra uses are not written to the bag";
}

// Five more moves show their big picture; a second use replaces one still shown, and the moves
// come as each picture's count ends.
TEST_F(BattleItemStripTest, FiveMoreMovesReplaceAPictureStillShown) {
    showStrip({kAddStepsRow}, 1);
    GameEffectLayer* effects = GameEffectLayer::create();
    effects->setMenuLayer(menu);
    engine::Director::getInstance()->getRunningScene()->addChild(effects, 0, 6);
    // The item is handed to the menu first, as onDaoJuBeginUsed() gets no item with its call.
    menu->dealWithItemFun(506);
    effects->onDaoJuBeginUsed(nullptr);
    engine::Node* first = effects->getItemPanel();
    ASSERT_NE(first, nullptr);
    // Keeps the first picture alive after the layer drops it, so that its parent can still be
    // checked; the release() below balances this.
    first->retain();
    stepSeconds(0.5);
    effects->onDaoJuBeginUsed(nullptr);
    EXPECT_EQ(first->getParent(), nullptr) << "replaced";
    EXPECT_NE(effects->getItemPanel(), nullptr);
    first->release();
    // Three seconds after the first use both counts have ended. The replaced picture still brings
    // its five moves, so 1 + 5 + 5 = 11.
    stepSeconds(2.5);
    EXPECT_EQ(effects->getItemPanel(), nullptr);
    EXPECT_EQ(menu->getStepNum(), 1 + 5 + 5);
}

}  // namespace
