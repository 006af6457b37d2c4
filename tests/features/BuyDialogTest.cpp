/*
 * Tests the purchase dialog from choosing a quantity to the changes in the player's data. The
 * screen registry creates the dialog for a shop id, the tests tap its widgets by name, and the
 * results are read from gold, silver, the package, the record of today's purchases, toasts and
 * observer posts. Buying, reaching the limit and closing empty the dialog in different ways, and
 * too little gold leads to a recharge panel instead. Today's record and the player's data are
 * shared, so they are set up before a dialog opens.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FeatureFixture.h"
#include "app/ResourceConfig.h"
#include "app/ScreenRegistry.h"
#include "base/ObserverName.h"
#include "battle/help/ItemCartoonLayer.h"
#include "data/ChineseTextModel.h"
#include "data/ShopModels.h"
#include "data/player/Package.h"
#include "data/player/Shop.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Introspection.h"
#include "engine/ui/Helper.h"
#include "features/BuyItemLayer.h"
#include "features/FeatureWidgets.h"

namespace {

using FeatureWidgets::textOf;

class BuyDialog : public FeatureFixture {
protected:
    // The test does not add the dialog to the scene; creation through the registry does that. The
    // result is null if the registry gives no BuyItemLayer.
    BuyItemLayer* open(int shopId) {
        engine::Node* dialog = ScreenRegistry::getInstance()->create("BuyItemLayer", shopId);
        stepSeconds(0.3);
        return dynamic_cast<BuyItemLayer*>(dialog);
    }
    static Shop* today() { return UserDataModel::getInstance()->getShop(); }
    static std::string limitText(int left) { return ChineseTextModel::getInstance()->getVaData(19, left); }
    // Both flags are needed, since a button can be dimmed without being disabled.
    bool bright(const char* name) const { return widget(name)->isBright() && widget(name)->isEnabled(); }
};

TEST_F(BuyDialog, TheQuantityStaysWithinWhatTheDailyLimitLeaves) {
    struct Case {
        const char* what;
        int shopId;
        int boughtToday;
        int presses;      // of the add button
        int quantity;     // shown afterwards
        bool addBright;   // afterwards
        bool limitShown;
        int left;         // in the limit text
    };
    // The quantity starts at 1 and stops at the daily limit less what was bought today: 3 - 1 = 2,
    // reached after one press. COUNT 0 means no daily limit, and then ten is the most: 1 + 9 = 10
    // dims the button, 1 + 8 = 9 does not. With nothing left the quantity is 0 from the start.
    const Case cases[] = {
        {"COUNT 3, one bought: one more press reaches the two left", 1001, 1, 1, 2, false, true, 2},
        {"COUNT 3, nothing bought, before any press", 1001, 0, 0, 1, true, true, 3},
        {"COUNT 0: up to ten", 1006, 0, 9, 10, false, false, 0},
        {"COUNT 0, one below ten", 1006, 0, 8, 9, true, false, 0},
        {"limit reached: nothing can be chosen", 1001, 3, 0, 0, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Purchases recorded by one case would otherwise count against the limit of the next.
        today()->clearLocalData();
        if (c.boughtToday) today()->buyItem(c.shopId, uint16_t(c.boughtToday));
        BuyItemLayer* dialog = open(c.shopId);
        ASSERT_NE(dialog, nullptr);
        for (int n = 0; n < c.presses; ++n) tapWidget("Button_Add");
        EXPECT_EQ(textOf(widget("Label_Item_Num")), std::to_string(c.quantity));
        EXPECT_EQ(bright("Button_Add"), c.addBright);
        EXPECT_EQ(widget("Label_Count")->isVisible(), c.limitShown);
        if (c.limitShown) {
            EXPECT_EQ(textOf(widget("Label_Count")), limitText(c.left));
        }
        dialog->removeFromParent();
        step();
    }
}

TEST_F(BuyDialog, AtTheLimitTheBuyButtonAnswersAndEmptiesTheDialog) {
    data().gold = 500;
    // Only records the purchase: it takes no gold and gives no hammers, as the later checks of 500
    // and 0 rely on.
    today()->buyItem(1001, 3);
    BuyItemLayer* dialog = open(1001);
    tapWidget("Button_Buy");
    EXPECT_EQ(toastText(), ChineseTextModel::getInstance()->getDataWithCheckPointNum(34));
    // The content is gone, but the dialog node itself stays and can still be asked for its state.
    EXPECT_EQ(dialog->getRoot(), nullptr);
    EXPECT_TRUE(dialog->getChildren().empty());
    EXPECT_EQ(data().gold, 500u);
    EXPECT_EQ(player().getPackage()->getItemNum(501), 0);
    // Later gold changes reach the emptied dialog and do nothing.
    player().addCoin(1, COIN_REWARD);
    EXPECT_TRUE(dialog->getChildren().empty());
}

TEST_F(BuyDialog, GoldOfExactlyTheCostBuysAndOneLessOpensTheRechargePanel) {
    // Comes before both attempts, because the sync reason of the successful one is read at the
    // end.
    connect();
    // Hammer: 24 gold at the discount price.
    data().gold = 23;
    BuyItemLayer* dialog = open(1001);
    tapWidget("Button_Buy");
    ASSERT_NE(dialog->getRechargePanel(), nullptr);
    // One gold short changes nothing: neither the gold, nor the package, nor today's record.
    EXPECT_EQ(data().gold, 23u);
    EXPECT_EQ(player().getPackage()->getItemNum(501), 0);
    EXPECT_EQ(today()->getBuyItemNum(1001), 0);
    // The first dialog goes before the second opens, as both have a Button_Buy and widget()
    // searches by name alone.
    dialog->removeFromParent();
    step();

    data().gold = 24;
    // Has to exist before the purchase in order to count its post.
    Posts energyShown(ObserverName::SupPhyUI);
    open(1001);
    tapWidget("Button_Buy");
    EXPECT_EQ(data().gold, 0u);
    EXPECT_EQ(player().getPackage()->getItemNum(501), 1);
    EXPECT_EQ(today()->getBuyItemNum(1001), 1);
    EXPECT_EQ(energyShown.seen, 1);
    EXPECT_EQ(toastText(), ChineseTextModel::getInstance()->getDataWithCheckPointNum(31));
    // Having gold equal to the price is enough: 24 - 24 leaves 0, and one sync is made with the
    // purchase as its reason.
    EXPECT_EQ(syncReasons(1), (std::vector<uint32_t>{COIN_BUY_WITH_GOLD}));
}

TEST_F(BuyDialog, TwoOfAnEntryWithItemsAndSilverGiveTwiceItsContentsForTwiceThePrice) {
    addFixtureEntry();
    data().gold = 100;
    // The starting silver is read rather than set, so the check is on the gain.
    const unsigned silver = data().silver;
    Posts kitchen(ObserverName::KitchenUI);
    open(9001);
    tapWidget("Button_Add");
    tapWidget("Button_Buy");
    // Two entries give 6 hammers and 1000 silver for 100 - 70 = 30 gold, so one holds 3 hammers
    // and 500 silver for 15.
    EXPECT_EQ(player().getPackage()->getItemNum(501), 6);
    EXPECT_EQ(data().silver, silver + 1000);
    EXPECT_EQ(data().gold, 70u);
    EXPECT_EQ(today()->getBuyItemNum(9001), 2);
    // One post for the whole purchase, not one per entry bought.
    EXPECT_EQ(kitchen.seen, 1);
}

TEST_F(BuyDialog, TheRechargePanelLeadsToTheRechargeScreen) {
    // This key opens the recharge panel alone: the dialog is in the scene but has no root, so the
    // Button_Buy tapped below belongs to the panel.
    BuyItemLayer* dialog = dynamic_cast<BuyItemLayer*>(ScreenRegistry::getInstance()->create("BuyItemLayer.lackCoin"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), scene());
    EXPECT_EQ(dialog->getRoot(), nullptr);
    stepSeconds(0.6);
    tapWidget("Button_Buy");
    stepSeconds(0.6);
    EXPECT_EQ(dialog->getRechargePanel(), nullptr);
    EXPECT_EQ(nodesOfType("DepositLayer").size(), 1u);
}

TEST_F(BuyDialog, TheHelpPanelTogglesAndClosingResumesTheBattle) {
    BuyItemLayer* dialog = open(1001);
    ASSERT_TRUE(widget("Button_Help")->isVisible());
    tapWidget("Button_Help");
    ASSERT_NE(dialog->getHelpPanel(), nullptr);
    EXPECT_TRUE(dialog->getHelpPanel()->isVisible());
    EXPECT_EQ(textOf(widget("Label_Tip")), "Tap the hammer, then tap a cube, crate or buff to smash it.");
    tapWidget("Button_Help");
    // The second tap removes the panel instead of hiding it, so the getter gives null again.
    EXPECT_EQ(dialog->getHelpPanel(), nullptr);

    // Created just before the tap, so that it counts only the post made by closing.
    Posts resumed(ObserverName::GAME_MENU_RESUME);
    tapWidget("Button_Close");
    EXPECT_EQ(resumed.seen, 1);
    EXPECT_TRUE(dialog->getChildren().empty());
}

// The help panel's own scene stays hidden under the demonstration of the entry's smallest item,
// whose play button starts it; an entry without items shows none.
TEST_F(BuyDialog, TheHelpPanelDemonstratesTheEntrysSmallestItem) {
    ResourceConfig::getInstance()->bindAllPlistFile();  // the demonstrations' pictures
    // The map keys are item ids, so the 1001 here is an item and not the shop entry 1001 opened
    // below. Of 505 and 1001 the lower one is demonstrated; the entry 9003 has no items at all.
    for (const auto& [id, items] : std::vector<std::pair<uint32_t, std::map<int, int>>>{{9002, {{505, 1}, {1001, 50}}}, {9003, {}}}) {
        auto entry = std::make_unique<ShopDataElem>();
        entry->ID = id;
        entry->TYPE = 1;
        entry->Tip = true;
        entry->ITEMS = items;
        // The model takes over ownership, which leaves entry empty; each pass therefore makes a
        // new one.
        ShopDataModel::getInstance()->setData(std::move(entry));
    }
    struct Case {
        int shopId;
        int demonstrated;  // 0: nothing
    };
    for (const Case& c : {Case{1001, 501}, Case{9002, 505}, Case{9003, 0}}) {
        SCOPED_TRACE(c.shopId);
        BuyItemLayer* dialog = open(c.shopId);
        tapWidget("Button_Help");
        engine::ui::Widget* panel = dialog->getHelpPanel();
        ASSERT_NE(panel, nullptr);
        // Holds for all three entries, also for the one that has no demonstration to cover it.
        EXPECT_FALSE(engine::ui::Helper::seekWidgetByName(panel, "PlayScene")->isVisible());
        std::vector<ItemCartoonLayer*> demos;
        for (engine::Node* child : panel->getChildren())
            if (auto* demo = dynamic_cast<ItemCartoonLayer*>(child)) demos.push_back(demo);
        if (c.demonstrated == 0) {
            EXPECT_TRUE(demos.empty());
        } else {
            ASSERT_EQ(demos.size(), 1u);
            ItemCartoonLayer* demo = demos[0];
            EXPECT_EQ(demo->getItemId(), c.demonstrated);
            ASSERT_TRUE(engine::introspect::isShown(demo->getPlayButton()));
            // Without props the sum of running actions below would be 0 whatever the button did.
            ASSERT_FALSE(demo->getProps().empty());
            tapNode(demo->getPlayButton());
            EXPECT_FALSE(demo->getPlayButton()->isVisible());
            // The actions are summed over all props, since a script need not move each of them at
            // the start.
            std::size_t running = 0;
            for (const engine::Node* prop : demo->getProps()) running += prop->getNumberOfRunningActions();
            EXPECT_GT(running, 0u) << "the script plays";
        }
        dialog->removeFromParent();
    }
}

}  // namespace
