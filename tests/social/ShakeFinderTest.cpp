/*
 * Checks the tab that finds friends by shaking the phone, and the checkable friend cell. Shakes
 * are dispatched as acceleration events, and a strong enough one sends a search request. The reply
 * fills the candidate rows and switches the accelerometer off until the exchange button starts a
 * new search. The other tests cover switching between tabs in the frame and toggling a cell by
 * touch position.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SocialFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Introspection.h"
#include "engine/render/Armature.h"
#include "social/AddFriendsByCollisionLayer.h"
#include "social/AddFriendsLayer.h"
#include "social/CheckHeadIcon.h"
#include "social/SocialUi.h"

namespace {

class ShakeFinder : public SocialFixture {
protected:
    static void shake(double strength) {
        engine::Acceleration acceleration;
        acceleration.x = strength;
        engine::Director::getInstance()->getEventDispatcher()->dispatchAcceleration(acceleration);
    }
    void candidates(std::size_t count) {
        tagGMPKG_FRIENDS_RAND_FIND_ACK ack;
        ack.result = 0;
        // Role ids count up from 900, so five candidates are 900 to 904.
        for (std::size_t i = 0; i < count; ++i) ack.friends.push_back(candidate(uint32_t(900 + i), "s"));
        reply(GMPKG_FRIENDS_RAND_FIND_ACK, ack);
    }
    static engine::Node* finderAnimation(AddFriendsByCollisionLayer* tab) {
        const auto& children = tab->getFinderPanel()->getChildren();
        // Gives the animation only when it is the panel's single child, so an old animation left
        // beside a new one fails the test just like a missing one.
        return children.size() == 1 ? children[0] : nullptr;
    }
};

// The first strong shake sends a request; the next at once and another after 1.0 second are
// ignored. At 1.0 + 1.1 = 2.1 seconds the pause is over and the second request goes out.
TEST_F(ShakeFinder, AShakeAsksAtMostOncePerTwoSeconds) {
    connect();
    auto* tab = open<AddFriendsByCollisionLayer>();
    shake(1.0);  // holding the phone still: gravity alone
    shake(2.5);
    shake(2.5);
    stepSeconds(1.0);
    shake(2.5);
    requests(1);
    stepSeconds(1.1);
    shake(2.5);
    const std::vector<Packet> sent = requests(2);
    EXPECT_EQ(decode<tagGMPKG_FRIENDS_RAND_FIND_REQ>(sent[1]).count, 5u);
    engine::Node* finder = finderAnimation(tab);
    ASSERT_TRUE(finder);
    EXPECT_EQ(finder->getName(), "pengpengdui_wifi_Copy1");
    EXPECT_EQ(dynamic_cast<engine::Armature*>(finder)->getAnimation()->getCurrentMovementID(), "pengpengdui_wifi_Copy1");
}

TEST_F(ShakeFinder, CandidatesFillThreeRowsAndShakesWaitForTheExchange) {
    connect();
    auto* tab = open<AddFriendsByCollisionLayer>();
    // Five candidates arrive but the tab has three rows, so two of them are not shown.
    candidates(5);
    std::vector<bool> shown;
    for (engine::ui::Widget* row : tab->rows().rows()) shown.push_back(row->isVisible());
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(tab->getFinderPanel()->isVisible());
    EXPECT_FALSE(tab->isAccelerometerOn());
    shake(3.0);
    // The accelerometer is off while candidates are shown, so even a strong shake sends nothing.
    requests(0);
    tapNamed("Button_refresh_exchange_6_0");
    EXPECT_TRUE(tab->isAccelerometerOn());
    EXPECT_TRUE(tab->getFinderPanel()->isVisible());
    EXPECT_EQ(finderAnimation(tab)->getName(), "pengpengdui_Copy1");
    for (engine::ui::Widget* row : tab->rows().rows()) EXPECT_FALSE(row->isVisible());
    // The exchange button itself sent this request; no shake was needed.
    requests(1);
}

// Put into a frame in place 0, its find button acts as soon as it is touched.
TEST_F(ShakeFinder, ItsTabButtonsSwitchTheFrame) {
    AddFriendsLayer* frame = open<AddFriendsLayer>();
    auto* tab = AddFriendsByCollisionLayer::create();
    frame->addChild(tab, AddFriendsLayer::kFront, 0);
    // Puts the find tab behind first, so that its return to the front can be seen.
    frame->getChildByTag(AddFriendsLayer::kFindTabTag)->setLocalZOrder(AddFriendsLayer::kBack);
    step();
    tapNode(SocialUi::find(tab, "Button_local_player"));
    // connect() was not called, so the local search shows a message and its tab stays in front.
    EXPECT_EQ(toastText(), "Connect to the game server first.");
    EXPECT_EQ(tab->getLocalZOrder(), AddFriendsLayer::kFront);
    // Only the start of a touch is sent, without a release, and the switch has to happen already.
    touchBegan(engine::introspect::worldPosition(SocialUi::find(tab, "Button_find")));
    step();
    EXPECT_EQ(tab->getLocalZOrder(), AddFriendsLayer::kBack);
    EXPECT_EQ(frame->getChildByTag(AddFriendsLayer::kFindTabTag)->getLocalZOrder(), AddFriendsLayer::kFront);
}

TEST_F(ShakeFinder, TheCheckableCellSwitchesOnTouchesInsideOnly) {
    CheckHeadIcon* cell = CheckHeadIcon::create();
    cell->setPosition({100, 100});
    scene()->addChild(cell);
    cell->setID(77);
    cell->setNickname("ann");
    EXPECT_EQ(textOf("Label_9"), "ann");
    EXPECT_FALSE(widget("Image_13")->isVisible());
    // The argument is a touch point, not a flag: a point inside the cell flips the mark and one
    // outside leaves it. So (120, 120) checks it, (400, 400) changes nothing and (150, 200) clears
    // it.
    cell->setMarkVisible({120, 120});
    EXPECT_TRUE(cell->isChecked());
    EXPECT_TRUE(widget("Image_13")->isVisible());
    cell->setMarkVisible({400, 400});
    EXPECT_TRUE(cell->isChecked());
    cell->setMarkVisible({150, 200});
    EXPECT_FALSE(cell->isChecked());
    EXPECT_FALSE(widget("Image_13")->isVisible());
    EXPECT_EQ(cell->getID(), 77);
}

}  // namespace
