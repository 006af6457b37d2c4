/*
 * Follows a floor lock from the tap on its button to the next level's popup. A test puts the
 * player at the lock with a chosen star total and then takes one way on: enough stars unlock at
 * once, otherwise a dialog offers gold or the help of friends. The player's state is set before
 * the map opens, because the floors are built from it. The friend layer keeps its ticks in
 * HelpUnlockModel, so tests read the lists there. Loops over several cases remove the map and
 * reset the player at the end of each round.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HomeFixture.h"
#include "HomeServer.h"
#include "StandInScreen.h"
#include "app/ScreenRegistry.h"
#include "data/RewardModels.h"
#include "data/player/Friends.h"
#include "data/player/MailModels.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/core/Introspection.h"
#include "engine/render/Armature.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "home/BarrierSelectorLayer.h"
#include "home/MainLayer.h"
#include "home/UnlockLayer.h"
#include "home/UnlockMainLayer.h"

namespace {

class HomeFloorLocks : public HomeFixture {
protected:
    // The player waits at the first lock: levels 1 to 15 passed, the star total already counted.
    void waitAtFirstLock(unsigned stars) {
        passAll(15, 2);
        data().checkPoint = 15;
        data().star = stars;
        data().unlockId = 1;
        openHome();
    }
    // The lock buttons on the map, shown or not.
    std::vector<engine::ui::Button*> lockButtons() const {
        std::vector<engine::ui::Button*> buttons;
        walk(home_->getFloorList(), [&](engine::Node* node) {
            // Several floors have a Button_5, and lock panels can share a name, so the button is
            // sought inside each panel and not once from the root.
            if (node->getName().rfind("CloudLock_", 0) != 0) return;
            if (auto* button = dynamic_cast<engine::ui::Button*>(engine::ui::Helper::seekWidgetByName(node, "Button_5"))) {
                buttons.push_back(button);
            }
        });
        return buttons;
    }
    engine::ui::Button* shownLock() const {
        for (engine::ui::Button* button : lockButtons()) {
            if (button->isVisible()) return button;
        }
        return nullptr;
    }
    // The floors move so that `node` stands in the middle of the screen, as a drag would bring it.
    void bringIntoView(engine::Node* node) {
        engine::ui::ListView* floors = home_->getFloorList();
        const float middle = engine::Director::getInstance()->getVisibleSize().height / 2;
        const float y = engine::introspect::worldPosition(node).y;
        // Moving the container moves the node by the same amount. With the middle at 480 and the
        // node at 1000, the container shifts by -520 and the node lands on 480.
        floors->setInnerContainerPosition(floors->getInnerContainerPosition() + engine::Vec2(0, middle - y));
    }
    UnlockMainLayer* dialog() const {
        const std::vector<engine::Node*> found = nodesOfType("UnlockMainLayer");
        return found.empty() ? nullptr : static_cast<UnlockMainLayer*>(found[0]);
    }
    // The dialog must be open: dialog() gives null otherwise, and it is dereferenced here.
    engine::ui::Widget* dialogPart(const char* name) const {
        return engine::ui::Helper::seekWidgetByName(dialog()->getRoot(), name);
    }
    std::string text(const char* name) const { return dynamic_cast<engine::ui::Text*>(dialogPart(name))->getString(); }
    // Friends with role ids 1 to `count`, avatar id = role id.
    static void haveFriends(int count) {
        std::vector<FriendsInfo> friends;
        for (int i = 1; i <= count; ++i) {
            FriendsInfo info;
            info.roleId = uint32_t(i);
            info.iconId = uint32_t(i);
            info.name = "friend " + std::to_string(i);
            friends.push_back(info);
        }
        Friends::getInstance()->setData(friends);
    }
    // Needs a star total below the lock's price, since enough stars would unlock at once and leave
    // no dialog to tap in. The friends must be set beforehand, as the layer draws its candidates
    // from them when it opens.
    UnlockLayer* askFriends() {
        tapNode(shownLock());
        tapNode(dialogPart("Button_43"));
        const std::vector<engine::Node*> found = nodesOfType("UnlockLayer");
        return found.empty() ? nullptr : static_cast<UnlockLayer*>(found[0]);
    }
    // `candidate` is the index in the candidate list, counted from 0, not a role id: with friends
    // 1 to 6 and nobody asked yet, box 1 belongs to friend 2.
    static engine::ui::CheckBox* box(UnlockLayer* layer, int candidate) {
        engine::ui::CheckBox* found = nullptr;
        walk(layer->getScroll(), [&](engine::Node* node) {
            auto* box = dynamic_cast<engine::ui::CheckBox*>(node);
            if (box && box->getName() == "CheckBox_9_0" && box->getTag() == candidate) found = box;
        });
        return found;
    }
};

TEST_F(HomeFloorLocks, TheLockButtonShowsOnlyWhileThePlayerWaitsAtTheLock) {
    struct Case {
        int passed;
        int shownOn;  // 0: no lock button shows
    };
    // With unlockId 1 the lock stands after level 15. Passing 15 levels shows the button tagged
    // 17, while 14 is still short of the lock and 16 is already beyond it.
    for (const Case& c : {Case{15, 17}, Case{14, 0}, Case{16, 0}}) {
        SCOPED_TRACE(c.passed);
        passAll(c.passed, 1);
        data().unlockId = 1;
        openHome();
        std::vector<int> levels;
        for (engine::ui::Button* button : lockButtons()) levels.push_back(button->getTag());
        // Clouds on 17, 32, ... up to the last level of the map, the upper floors first.
        std::vector<int> clouds;
        // Inserting at the front turns the rising levels into the order in which the walk meets
        // the floors: 17, 32 and 47 become 47, 32, 17.
        for (int level = 17; level <= lastShippedLevel(); level += 15) clouds.insert(clouds.begin(), level);
        EXPECT_EQ(levels, clouds);
        engine::ui::Button* shown = shownLock();
        EXPECT_EQ(shown ? shown->getTag() : 0, c.shownOn);
        EXPECT_NE(widget("CloudLock_1"), nullptr);
        // The map goes and a frame passes before the player is reset, so the next round builds its
        // map from its own passed levels alone.
        home_->removeFromParent();
        step();
        player().reset();
    }
}

TEST_F(HomeFloorLocks, EnoughStarsUnlockAtOnceAndTheCatJumpsToTheNextLevel) {
    // The first lock asks for 30 stars, so 42 are enough. They are a threshold and not a price:
    // the total is still 42 after the unlock.
    waitAtFirstLock(42);
    engine::Node* cat = home_->getCat();
    ASSERT_NE(cat, nullptr);
    ASSERT_EQ(cat->getTag(), 1015);
    const engine::Vec2 before = cat->getPosition();
    tapNode(shownLock());
    EXPECT_EQ(data().unlockId, 2u);
    EXPECT_EQ(data().star, 42u);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(MainLayer::immediateUnlock);
    // The unlock plays in two stages. After 2 seconds the cloud with tag 17 is gone but the cat
    // has not moved yet; by 3.6 seconds it has landed on level 16 and the popup is open.
    stepSeconds(2.0);
    for (engine::ui::Button* lock : lockButtons()) EXPECT_NE(lock->getTag(), 17);
    EXPECT_EQ(cat->getPosition(), before);
    EXPECT_EQ(popupCount(), 0u);
    stepSeconds(1.6);
    EXPECT_EQ(cat->getPosition(), before + engine::Vec2(-290, 190));
    ASSERT_EQ(popupCount(), 1u);
    EXPECT_EQ(static_cast<BarrierSelectorLayer*>(nodesOfType("BarrierSelectorLayer")[0])->getBarrierId(), 16u);
}

// The tap that started the level before a lock leaves the new-level mark set (the result
// screen's next button keeps it for the popup the avatar opens). Where the avatar waits on the
// lock's own floor it jumps and opens the next level's popup; after level 60 it stands on the
// floor below the lock and no popup comes, so the next level's button opens it at a tap.
TEST_F(HomeFloorLocks, AfterAnUnlockTheNextLevelOpensByTheAvatarOrByItsButton) {
    struct Case {
        int lock;
        bool avatarOpens;
    };
    // Lock 1 follows level 15 and lock 4 follows level 60. Three stars a level give totals of 45
    // and 180.
    for (const Case& c : {Case{1, true}, Case{4, false}}) {
        SCOPED_TRACE(c.lock);
        const int last = c.lock * MainLayer::kLevelsPerLock;
        passAll(last, 3);
        data().checkPoint = unsigned(last);
        data().star = unsigned(3 * last);
        data().unlockId = unsigned(c.lock);
        openHome();
        MainLayer::hasOpen = true;
        // A higher lock can lie outside the screen, where a tap would miss it, so the floors are
        // moved first. The same holds for the level button below.
        bringIntoView(shownLock());
        tapNode(shownLock());
        stepSeconds(4.0);
        EXPECT_EQ(popupCount(), c.avatarOpens ? 1u : 0u);
        if (!c.avatarOpens) {
            bringIntoView(levelButton(last + 1));
            tapNode(levelButton(last + 1));
            ASSERT_EQ(popupCount(), 1u);
        }
        EXPECT_EQ(static_cast<BarrierSelectorLayer*>(nodesOfType("BarrierSelectorLayer")[0])->getBarrierId(),
                  unsigned(last + 1));
        home_->removeFromParent();
        step();
        player().reset();
    }
}

TEST_F(HomeFloorLocks, TooFewStarsOpenTheDialogWithWhatIsMissing) {
    // 20 of 30 stars give a bar of 20 / 30 = 66.67 percent and leave 30 - 20 = 10 stars missing.
    // The unlock id stays 1, because opening the dialog unlocks nothing.
    waitAtFirstLock(20);
    tapNode(shownLock());
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getLocalZOrder(), MainLayer::kUnlockDialogZOrder);
    EXPECT_EQ(data().unlockId, 1u);
    EXPECT_EQ(text("Label_7"), "20/30");
    EXPECT_NEAR(dynamic_cast<engine::ui::LoadingBar*>(widget("ProgressBar_5"))->getPercent(), 66.67f, 0.01f);
    EXPECT_EQ(text("Label_47"), "10 more stars needed");
    tapNode(dialogPart("Button_38"));
    EXPECT_EQ(nodesOfType("TollgateNeedRepeatLayer").size(), 1u);
}

TEST_F(HomeFloorLocks, PayingSixGoldUnlocksAndSynchronisesWithReason14) {
    data().gold = 10;
    waitAtFirstLock(20);
    // Recording starts once the map is open, so a synchronisation sent while it was being built
    // would not be in the list. The list must then hold the payment's reason 14 and nothing else.
    recordSyncs();
    tapNode(shownLock());
    tapNode(dialogPart("Button_39"));
    EXPECT_EQ(data().gold, 4u);
    EXPECT_EQ(syncs_, std::vector<int>{14});
    EXPECT_EQ(data().unlockId, 2u);
    EXPECT_FALSE(MainLayer::immediateUnlock);
    EXPECT_EQ(dialog(), nullptr);
    // Paying leads into the same animation as having enough stars, so the popup is due after the
    // same 3.6 seconds.
    stepSeconds(3.6);
    EXPECT_EQ(popupCount(), 1u);
}

TEST_F(HomeFloorLocks, FiveGoldOpenTheMissingGoldPromptAndTheDialogStays) {
    // The prompt is looked up by this name in the registry, so it is registered before the tap.
    // Five gold is one short of the price of six, and neither gold nor lock may change.
    ScreenRegistry::getInstance()->add("BuyItemLayer.lackCoin", [] { return StandInScreen::create(); });
    data().gold = 5;
    waitAtFirstLock(20);
    tapNode(shownLock());
    tapNode(dialogPart("Button_39"));
    EXPECT_EQ(nodesOfType("StandInScreen").size(), 1u);
    EXPECT_EQ(data().gold, 5u);
    EXPECT_EQ(data().unlockId, 1u);
    EXPECT_NE(dialog(), nullptr);
}

TEST_F(HomeFloorLocks, TickedFriendsAreAskedAndFillTheHelpSlots) {
    HomeServer server;
    ASSERT_TRUE(server.connected());
    data().token = "tok";
    waitAtFirstLock(20);
    haveFriends(6);
    UnlockLayer* layer = askFriends();
    ASSERT_NE(layer, nullptr);
    step(30);
    // The count is taken before Send, so the wait further down lasts until two more packets have
    // arrived.
    const std::size_t before = server.ids().size();
    // Friends 2 and 5 ticked; friend 3 ticked and unticked again; friend 2 ticked twice counts once.
    for (int candidate : {1, 2, 2, 4}) tapNode(box(layer, candidate));
    // setSelected changes the box but leaves the chosen list alone, so the next tap reports a tick
    // for a candidate already listed. The list must stay {1, 4}: a second entry would ask the same
    // friend twice.
    box(layer, 1)->setSelected(false);
    tapNode(box(layer, 1));
    EXPECT_EQ(HelpUnlockModel::getInstance()->chosenList, (std::vector<int>{1, 4}));
    tapNode(widget("Button_Send1"));
    EXPECT_EQ(toastText(), "Request sent!");
    EXPECT_TRUE(HelpUnlockModel::getInstance()->chosenList.empty());
    EXPECT_TRUE(HelpUnlockModel::getInstance()->candidates.empty());
    ASSERT_TRUE(server.waitForPackets(before + 2));
    const std::vector<std::vector<uint8_t>> asks = server.bodies(2701);
    ASSERT_EQ(asks.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // Behind the token come two four-byte numbers: 15, then the role id of the friend asked.
        // Candidates 1 and 4 become role ids 2 and 5, in the order of the ticks.
        const std::size_t at = HomeServer::afterToken(asks[i]);
        EXPECT_EQ(HomeServer::u32At(asks[i], at), 15u);
        EXPECT_EQ(HomeServer::u32At(asks[i], at + 4), i == 0 ? 2u : 5u);
    }
    // Slots fill in the order of asking, and the avatar id equals the role id here, so friend 2
    // shows head_2 and friend 5 shows head_5. The third slot stays unselected and keeps its label.
    const std::pair<const char*, const char*> slots[] = {{"CheckBox_9_0_0_2", "Head/head_2"},
                                                          {"CheckBox_9_0_0", "Head/head_5"}};
    for (const auto& [name, avatar] : slots) {
        auto* slot = dynamic_cast<engine::ui::CheckBox*>(widget(name));
        EXPECT_TRUE(slot->isSelected());
        EXPECT_EQ(slot->getBackGroundTextureName(), std::string("ui/") + avatar + ".png");
    }
    EXPECT_FALSE(widget("Label_12_0_0_2")->isVisible());
    EXPECT_TRUE(widget("Label_12_0_0_1")->isVisible());
    EXPECT_FALSE(dynamic_cast<engine::ui::CheckBox*>(widget("CheckBox_9_0_0_1"))->isSelected());
}

TEST_F(HomeFloorLocks, NothingTickedSendsNothing) {
    waitAtFirstLock(20);
    haveFriends(2);
    ASSERT_NE(askFriends(), nullptr);
    // Counted after the layer has opened, so packets sent by opening it do not blur the
    // comparison.
    const std::size_t before = sentCount();
    tapNode(widget("Button_Send1"));
    EXPECT_EQ(toastText(), "Choose at least one friend first.");
    EXPECT_EQ(sentCount(), before);
}

TEST_F(HomeFloorLocks, TicksOfAClosedDialogAreNotSentByTheNextOne) {
    waitAtFirstLock(20);
    haveFriends(3);
    UnlockLayer* first = askFriends();
    tapNode(box(first, 0));
    tapNode(engine::ui::Helper::seekWidgetByName(first, "Button_Close"));
    // The closed layer gets a frame to leave the scene. The unlock dialog beneath is still open,
    // so its ask button can be tapped again, which must build a fresh list of three candidates
    // with no ticks.
    step();
    tapNode(dialogPart("Button_43"));
    EXPECT_TRUE(HelpUnlockModel::getInstance()->chosenList.empty());
    EXPECT_EQ(HelpUnlockModel::getInstance()->candidates.size(), 3u);
}

TEST_F(HomeFloorLocks, FriendsAlreadyAskedAreLeftOutAndTheInviteCellComesLast) {
    ScreenRegistry::getInstance()->add("InviteFriendsLayer", [] { return StandInScreen::create(); });
    waitAtFirstLock(20);
    haveFriends(5);
    // This list holds role ids. Leaving out friend 3 gives the candidates 1, 2, 4 and 5, so box 3
    // is friend 5.
    HelpUnlockModel::getInstance()->begedList = {3};
    UnlockLayer* layer = askFriends();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(HelpUnlockModel::getInstance()->candidates.size(), 4u);
    // Boxes count from 0 and cells from 1: box 3 stands in cell 4, and the invite button takes
    // cell 5, the first of the second row.
    EXPECT_EQ(box(layer, 3)->getParent()->getPosition(),
              UnlockLayer::cellPosition(4, layer->getScroll()->getContentSize().height));
    engine::ui::Widget* invite = engine::ui::Helper::seekWidgetByName(layer->getScroll(), "Button_Invite_0");
    ASSERT_NE(invite, nullptr);
    EXPECT_EQ(invite->getParent()->getPosition(), UnlockLayer::cellPosition(5, layer->getScroll()->getContentSize().height));
    tapNode(invite);
    ASSERT_EQ(nodesOfType("StandInScreen").size(), 1u);
    EXPECT_EQ(nodesOfType("StandInScreen")[0]->getParent(), layer);
}

TEST_F(HomeFloorLocks, CellsStandFourToARow) {
    struct Case {
        int n;
        engine::Vec2 at;
    };
    // Cells are 113 apart and rows 150. At height 600 the first row lies at 600 - 150 = 450, so
    // cell 4 is at x = 3 * 113 = 339, and cell 5 starts again at x = 0, one row lower at 300.
    for (const Case& c : {Case{1, {0, 450}}, Case{3, {226, 450}}, Case{4, {339, 450}}, Case{5, {0, 300}}}) {
        EXPECT_EQ(UnlockLayer::cellPosition(c.n, 600), c.at) << c.n;
    }
}

}  // namespace
