/*
 * Opens the level popup straight on the scene, without the map, and checks what it charges,
 * refunds and starts. A tap on a booster takes its silver at once and a second tap or closing
 * gives it back; starting takes energy and, after a short animation, asks the Controller for the
 * battle scene. The fixture answers that request with an empty scene and notes the level in
 * `battles`, so a test can tell when a battle began and for which level. Levels beyond the shipped
 * ones get rules of their own where a test needs exact values.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "HomeFixture.h"
#include "app/Controller.h"
#include "app/ScreenRegistry.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "data/BarrierModel.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "home/BarrierItem.h"
#include "home/BarrierSelectorLayer.h"
#include "home/MainLayer.h"
#include "net/link/ClientBase.h"
#include "support/net/FakeGameServer.h"
#include "support/net/LinkPump.h"

namespace {

class BattleStandIn : public BasicScene {
public:
    ENGINE_CREATE_FUNC(BattleStandIn)
};

// Registered in place of screens the popup opens by name. The type name is overridden because
// nodesOfType finds nodes by it.
class StandInScreen : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(StandInScreen)
    const char* typeName() const override { return "StandInScreen"; }
};

// Counts the posts of one key.
class PostCounter : public engine::Ref {
public:
    // The key is kept as a pointer and used again in the destructor, so its string must outlive
    // the counter. Leaving the centre there matters because the counters live on the stack.
    explicit PostCounter(const char* key) : key_(key) {
        NotificationCenterExtra::getInstance()->registeObserver(this, ENGINE_CALLFUNCO_SELECTOR(PostCounter::onPost), key,
                                                                nullptr);
    }
    ~PostCounter() override { NotificationCenterExtra::getInstance()->removeObserver(this, key_); }
    void onPost(engine::Ref*) { ++count; }
    int count = 0;

private:
    const char* key_;
};

class HomeLevelPopup : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        // The factory captures this fixture, so TearDown has to take it out again before the
        // fixture is gone.
        Controller::getInstance()->setSceneFactory(SCENE_GAME, [this](int level) {
            battles.push_back(level);
            return static_cast<BasicScene*>(BattleStandIn::create());
        });
    }
    void TearDown() override {
        Controller::getInstance()->setSceneFactory(SCENE_GAME, nullptr);
        HomeFixture::TearDown();
    }
    // The popup of a level, as the home map opens it, after its entry animation.
    BarrierSelectorLayer* openPopup(unsigned level) {
        popup = BarrierSelectorLayer::create();
        // The level is set before the layout, as the goal, boosters and energy cost shown depend
        // on it. `part`, `chosen` and the tap helpers need `popup`, so this runs first in a test.
        popup->setBarrierId(level);
        popup->postLayout();
        scene()->addChild(popup, MainLayer::kPopupZOrder);
        stepSeconds(0.7);
        return popup;
    }
    engine::ui::Widget* part(const std::string& name) const {
        return engine::ui::Helper::seekWidgetByName(popup->getRootWidget(), name);
    }
    void tapPart(const std::string& name) { tapNode(part(name)); }
    // `a`, `b` and `c` are the item ids of the three booster slots, where 0 leaves a slot hidden.
    // Starting such a level costs 7 energy.
    static void addLevel(uint32_t id, int32_t a, int32_t b, int32_t c, std::vector<std::string> icons = {"cube201_click_0.png"}) {
        auto level = std::make_unique<BarrierElem>();
        level->ID = id;
        level->DESC = "A test level";
        level->PHYSICAL = 7;
        level->AWARDTYPE = 1;
        level->ITEMS[0] = a;
        level->ITEMS[1] = b;
        level->ITEMS[2] = c;
        for (const std::string& icon : icons) level->AWARDICON.push_back("game/" + icon);
        BarrierModel::getInstance()->setData(std::move(level));
    }
    // A hidden slot has no item object, so a null slot counts as not chosen.
    bool chosen(int slot) const { return popup->getSlot(slot) && popup->getSlot(slot)->isChosen(); }
    engine::Scene* running() const { return engine::Director::getInstance()->getRunningScene(); }

    BarrierSelectorLayer* popup = nullptr;
    std::vector<int> battles;
};

TEST_F(HomeLevelPopup, SlotsWithoutABoosterAreHiddenAndTheOthersSellTheirBooster) {
    // A level past the shipped ones, with rules of its own.
    const int level = lastShippedLevel() + 90;
    addLevel(level, 0, 508, 0);
    data().checkPoint = 2;
    openPopup(level);
    EXPECT_FALSE(part("Panel_daoju1")->isVisible());
    EXPECT_TRUE(part("Panel_daoju2")->isVisible());
    EXPECT_FALSE(part("Panel_daoju3")->isVisible());
    EXPECT_EQ(popup->getSlot(0), nullptr);
    EXPECT_EQ(popup->getSlot(1)->getItemID(), 508);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(part("Label_Item2"))->getString(), "300");
    tapPart("bubble_Item2");
    EXPECT_TRUE(chosen(1));
    EXPECT_EQ(data().silver, 10000u - 300u);
}

TEST_F(HomeLevelPopup, ALockedSlotShowsItsLevelAndOnlyShakes) {
    // At checkpoint 0 the first booster is still closed, as it opens at level 3.
    data().checkPoint = 0;
    openPopup(1);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(part("Label_Item1"))->getString(), "Opens at level 3");
    EXPECT_FALSE(part("bubble_Item1")->isEnabled());
    engine::ui::Button* lock = nullptr;
    for (engine::Node* node : part("bubble_Item1")->getChildren()) {
        auto* button = dynamic_cast<engine::ui::Button*>(node);
        if (button && button->getNormalTextureName() == "ui/Commonres/icon/button_suo_0.png") lock = button;
    }
    ASSERT_NE(lock, nullptr);
    // Two clicks in a row must leave one shake running, not two on top of each other.
    popup->onLockClick(lock, engine::ui::Widget::TouchEventType::ENDED);
    popup->onLockClick(lock, engine::ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(lock->getNumberOfRunningActions(), 1);
    // A disabled bubble takes no taps, so the handler is called directly to show that it refuses
    // the purchase too.
    popup->onBuyItem(part("bubble_Item1"), engine::ui::Widget::TouchEventType::ENDED);
    EXPECT_FALSE(chosen(0));
    EXPECT_EQ(data().silver, 10000u);
}

TEST_F(HomeLevelPopup, ChoosingChargesUnchoosingAndClosingRefund) {
    data().checkPoint = 8;
    openPopup(1);
    struct Step {
        const char* bubble;
        unsigned silver;
    };
    // The first booster costs 300 and the second 500: 10000 falls to 9700, returns to 10000, falls
    // to 9700 again and then to 9200. Closing with both chosen gives back 800.
    for (const Step& s : {Step{"bubble_Item1", 9700}, Step{"bubble_Item1", 10000}, Step{"bubble_Item1", 9700},
                          Step{"bubble_Item2", 9200}}) {
        tapPart(s.bubble);
        EXPECT_EQ(data().silver, s.silver) << s.bubble;
    }
    EXPECT_TRUE(chosen(0));
    EXPECT_TRUE(chosen(1));
    // Set by hand so that the close can be seen to clear it. The counter starts just before the
    // tap and therefore sees the close's own post.
    MainLayer::hasOpen = true;
    PostCounter resumes(ObserverName::GAME_MENU_RESUME);
    tapPart("Button_close");
    EXPECT_EQ(data().silver, 10000u);
    EXPECT_FALSE(MainLayer::hasOpen);
    EXPECT_EQ(resumes.count, 1);
    stepSeconds(0.7);
    EXPECT_EQ(popupCount(), 0u);
}

TEST_F(HomeLevelPopup, SilverExactlyThePriceBuysAndLessShowsTheToast) {
    data().checkPoint = 8;
    // One silver below the price of 300, then exactly the price: the purchase needs at least the
    // price, and it may empty the purse.
    data().silver = 299;
    openPopup(1);
    tapPart("bubble_Item1");
    EXPECT_FALSE(chosen(0));
    EXPECT_EQ(toastText(), "Not enough silver.");
    data().silver = 300;
    tapPart("bubble_Item1");
    EXPECT_TRUE(chosen(0));
    EXPECT_EQ(data().silver, 0u);
}

TEST_F(HomeLevelPopup, StartTakesFiveEnergyAndTheBattleFollowsAfterTheFlight) {
    data().physical = 5;
    openPopup(3);
    tapPart("Button_kaishi_0");
    // Energy goes at the tap, not when the battle begins, and the button is disabled so that a
    // second tap cannot charge again. The battle is still absent after 0.5 seconds and there by
    // 0.65.
    EXPECT_EQ(data().physical, 0u);
    EXPECT_FALSE(part("Button_kaishi_0")->isEnabled());
    stepSeconds(0.5);
    EXPECT_TRUE(battles.empty());
    stepSeconds(0.15);
    EXPECT_EQ(battles, std::vector<int>{3});
    EXPECT_NE(dynamic_cast<BattleStandIn*>(running()), nullptr);
}

TEST_F(HomeLevelPopup, UnlimitedEnergyStartsWithoutTakingAny) {
    // Three is less than the five a start costs, so this start succeeds through the unlimited mark
    // alone.
    data().physical = 3;
    data().isNoLimitPhy = true;
    openPopup(2);
    tapPart("Button_kaishi_0");
    EXPECT_EQ(data().physical, 3u);
    bool unlimitedIconFlies = false;
    for (engine::Node* node : popup->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (sprite && sprite->getPictureName() == "ui/Commonres/icon/button_icon_wuxianjingli.png") unlimitedIconFlies = true;
    }
    EXPECT_TRUE(unlimitedIconFlies);
    stepSeconds(0.7);
    EXPECT_EQ(battles, std::vector<int>{2});
}

TEST_F(HomeLevelPopup, ShortEnergyOpensTheRefillOnceItExistsAndStartsNothing) {
    data().physical = 4;
    openPopup(2);
    // With no refill screen registered, the tap opens nothing and takes nothing, and the button
    // still works for the second try.
    tapPart("Button_kaishi_0");
    EXPECT_EQ(nodesOfType("StandInScreen").size(), 0u);
    ScreenRegistry::getInstance()->add("SupplementEnergyLayer", [] { return StandInScreen::create(); });
    tapPart("Button_kaishi_0");
    ASSERT_EQ(nodesOfType("StandInScreen").size(), 1u);
    EXPECT_EQ(nodesOfType("StandInScreen")[0]->getLocalZOrder(), 10);
    stepSeconds(1);
    EXPECT_TRUE(battles.empty());
    EXPECT_EQ(data().physical, 4u);
}

TEST_F(HomeLevelPopup, TheReshuffleBoosterAlsoCountsAReshuffle) {
    data().checkPoint = 8;
    openPopup(1);
    tapPart("bubble_Item3");
    ASSERT_EQ(popup->getSlot(2)->getItemID(), 511);
    tapPart("Button_kaishi_0");
    Package* bag = player().getPackage();
    // Starting with item 511 counts one use of 511 and one of 504. Item 508 was not chosen and
    // reads -1, which is how the bag reports an absent count.
    EXPECT_EQ(bag->getTempCount(511), 1);
    EXPECT_EQ(bag->getTempCount(504), 1);
    EXPECT_EQ(bag->getTempCount(508), -1);
    EXPECT_EQ(data().silver, 10000u - 400u);
}

TEST_F(HomeLevelPopup, ALevelWithoutRulesShowsNoGoalNoBoosterAndDoesNotStart) {
    openPopup(lastShippedLevel() + 1);
    EXPECT_TRUE(part("Panel_4")->getChildren().empty());
    for (const char* slot : {"Panel_daoju1", "Panel_daoju2", "Panel_daoju3"}) EXPECT_FALSE(part(slot)->isVisible());
    EXPECT_FALSE(part("Button_kaishi_0")->isEnabled());
    // The disabled button would swallow a tap, so the handler is called directly; it must leave
    // the energy at 30 and start no battle.
    popup->startBarrier(part("Button_kaishi_0"), engine::ui::Widget::TouchEventType::ENDED);
    stepSeconds(1);
    EXPECT_EQ(data().physical, 30u);
    EXPECT_TRUE(battles.empty());
}

TEST_F(HomeLevelPopup, TheGoalPanelShowsTheLevelsIcons) {
    const int level = lastShippedLevel() + 91;
    // Two icons lead to the two-goal panel, and the energy cost of 7 is shown as "-7".
    addLevel(level, 0, 0, 0, {"a.png", "b.png"});
    openPopup(level);
    engine::ui::Widget* goal = engine::ui::Helper::seekWidgetByName(part("Panel_4"), "Panel_goal_two");
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(part("Label_xiaochumubiao"))->getString(), "A test level");
    EXPECT_EQ(dynamic_cast<engine::ui::TextBMFont*>(part("BitmapLabel_huoli"))->getString(), "-7");
    EXPECT_EQ(dynamic_cast<engine::ui::TextBMFont*>(part("BitmapLabel_id"))->getString(), "Level " + std::to_string(level));
}

TEST_F(HomeLevelPopup, ThePopupAsksForBothRankingsOfItsLevel) {
    std::signal(SIGPIPE, SIG_DFL);
    FakeGameServer server;
    ClientBase::Instance()->init(FakeGameServer::host(), server.port());
    // The token is part of each request body, so it is set before the popup opens and sends them.
    data().token = "tok";
    openPopup(7);
    pumpUntilPackets(ClientBase::Instance(), server, 2);
    const std::vector<FakeGameServer::Packet> packets = server.packets();
    ASSERT_EQ(packets.size(), 2u);
    // The requests arrive in the order of their kind, 0 and then 1, so the kind also serves as the
    // packet's index.
    for (uint8_t kind : {0, 1}) {
        FakeGameServer::Body body;
        body.text("tok").u8(kind).u32(7);
        EXPECT_EQ(packets[kind].msgId, 2820);
        EXPECT_EQ(packets[kind].body, body.bytes());
    }
}

}  // namespace
