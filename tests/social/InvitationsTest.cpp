/*
 * Drives the invite-friends screen through taps and fake server replies, checking the requests it
 * sends and what the player is paid. Opening the screen sends the list request, so that packet is
 * entry 0 in the tests that read packets, and the first chest or code request is entry 1. The list
 * reply then fills the rows and, when the code is still unused, can bring up the code panel.
 * Replies travel over the link, so connect() has to come before the reply helpers. Payments are
 * checked on the player's data, which lets some tests close the screen before the answer arrives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SocialFixture.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "social/InviteFriend.h"
#include "social/InviteFriendsLayer.h"
#include "social/InviteRewards.h"
#include "social/SocialUi.h"

namespace {

struct Invited {
    uint32_t roleId;
    uint32_t passNum;
    uint32_t rewardFlags = 0;
};

class Invitations : public SocialFixture {
protected:
    void SetUp() override {
        // The port is set after the base set-up. The callback captures this fixture and collects
        // the reason of each call, so a test can check how often and why the port was used.
        SocialFixture::SetUp();
        UserDataModel::getInstance()->setServerPort(
            {nullptr, [this](const UserDataModel&, int reason, bool) { reasons_.push_back(reason); }});
    }
    void TearDown() override {
        // The model is reached through a singleton, so the callback holding this fixture is
        // removed before the fixture goes away.
        UserDataModel::getInstance()->setServerPort({});
        SocialFixture::TearDown();
    }
    InviteFriendsLayer* openScreen() {
        screen_ = open<InviteFriendsLayer>();
        stepSeconds(0.3);  // popped in
        return screen_;
    }
    // Sends the list reply, one entry per friend. The default codeUsed of 1 keeps the code panel
    // out of tests that are about chests; openCodePanel() passes 0 to get it.
    void invitedList(const std::vector<Invited>& invited, uint8_t codeUsed = 1) {
        tagGMPKG_CHESTS_LIST_ACK ack;
        ack.result = 0;
        ack.codeUsed = codeUsed;
        for (const Invited& friendRow : invited) {
            tagGMDT_CHESTS entry;
            entry.roleId = friendRow.roleId;
            entry.name = "invited " + std::to_string(friendRow.roleId);
            entry.iconId = 2;
            entry.passNum = friendRow.passNum;
            entry.starNum = 7;
            entry.rewardFlags = friendRow.rewardFlags;
            ack.invited.push_back(entry);
        }
        reply(GMPKG_CHESTS_LIST_ACK, ack);
    }
    void chestAnswer(int32_t result) {
        tagGMPKG_CHESTS_OPEN_ACK ack;
        ack.result = result;
        reply(GMPKG_CHESTS_OPEN_ACK, ack);
    }
    void codeAnswer(int32_t result) {
        tagGMPKG_CHESTS_GIVE_ACK ack;
        ack.result = result;
        reply(GMPKG_CHESTS_GIVE_ACK, ack);
    }
    // Both numbers count from 1: the tests use rows 1 to 10 and chests from 1 up.
    engine::ui::Button* chest(int num, int k) const { return screen_->row(num)->getChest(k); }
    void typeCode(const std::string& digits) {
        // Each character is appended to the button name, so "77" taps Button_7 twice. Only digits
        // have a key to find.
        for (char digit : digits) tapNode(SocialUi::find(screen_->getCodePanel(), std::string("Button_") + digit));
    }
    std::string code() const { return SocialUi::textOf(SocialUi::find(screen_->getCodePanel(), "activationCode")); }
    void tapInPanel(const char* name) { tapNode(SocialUi::find(screen_->getCodePanel(), name)); }
    // The code panel with its keypad up.
    void openCodePanel() {
        invitedList({}, 0);
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(screen_->getCodePanel());
        tapInPanel("Button_Text");
        stepSeconds(0.25);
    }

    InviteFriendsLayer* screen_ = nullptr;
    std::vector<int> reasons_;
};

TEST_F(Invitations, OpeningAsksForTheInvitedFriends) {
    connect();
    openScreen();
    const std::vector<Packet> sent = requests(1);
    EXPECT_EQ(sent[0].msgId, GMPKG_CHESTS_LIST_REQ);
    EXPECT_EQ(decode<tagGMPKG_CHESTS_LIST_REQ>(sent[0]).token, "tok");
}

// Seventeen levels give 42 percent and 80 levels fill the bar. A friend with 0 levels shows 10,
// the same as row 4, which has no friend at all. With three of the ten places taken, 7 stay free.
TEST_F(Invitations, TheBarFollowsTheLevelsPassed) {
    connect();
    openScreen();
    invitedList({{31, 17}, {32, 80}, {33, 0}});
    EXPECT_FLOAT_EQ(screen_->row(1)->getBar()->getPercent(), 42);
    EXPECT_FLOAT_EQ(screen_->row(2)->getBar()->getPercent(), 100);
    EXPECT_FLOAT_EQ(screen_->row(3)->getBar()->getPercent(), 10);
    EXPECT_FLOAT_EQ(screen_->row(4)->getBar()->getPercent(), 10);
    EXPECT_EQ(textOf("Label_53"), "Free invitation places: 7");
    EXPECT_EQ(SocialUi::textOf(SocialUi::find(screen_->row(1)->getPanel(), "Label_Name")), "invited 31");
}

TEST_F(Invitations, NoInvitedFriendsLeaveTenFreePlaces) {
    connect();
    openScreen();
    invitedList({});
    EXPECT_EQ(textOf("Label_53"), "Free invitation places: 10");
    for (int num = 1; num <= 10; ++num) EXPECT_FLOAT_EQ(screen_->row(num)->getBar()->getPercent(), 10);
}

// Chest 2 needs 18 levels. Friend 31 with 17 gets only the tip box for it, while chest 1 opens;
// friend 32 with exactly 18 may open it. The tip sends nothing, so the chest request is the second
// packet.
TEST_F(Invitations, SeventeenLevelsOpenChestOneAndShowChestTwo) {
    connect();
    openScreen();
    invitedList({{31, 17}, {32, 18}});
    tapNode(chest(1, 2));
    EXPECT_TRUE(screen_->getTipLayer()->getChildByTag(InviteFriendsLayer::kTipBoxTag));
    tapNode(chest(1, 1));
    const std::vector<Packet> sent = requests(2);
    const auto open = decode<tagGMPKG_CHESTS_OPEN_REQ>(sent[1]);
    EXPECT_EQ(open.roleId, 31u);
    EXPECT_EQ(open.chest, 1u);
    // Ends the outstanding request; without an answer the next chest tap would be ignored.
    chestAnswer(0);
    tapNode(chest(2, 2));
    EXPECT_EQ(decode<tagGMPKG_CHESTS_OPEN_REQ>(requests(3)[2]).chest, 2u);
}

// Fifty levels reach both chests, so the second tap can be held back only by the request still
// waiting. Result 3 refuses that request, which frees the next one and leaves chest 1 enabled to
// be tried again.
TEST_F(Invitations, OneChestRequestAtATimeAndAgainAfterARefusal) {
    connect();
    openScreen();
    invitedList({{31, 50}});
    tapNode(chest(1, 1));
    tapNode(chest(1, 2));
    requests(2);
    chestAnswer(3);
    tapNode(chest(1, 2));
    EXPECT_EQ(decode<tagGMPKG_CHESTS_OPEN_REQ>(requests(3)[2]).chest, 2u);
    EXPECT_TRUE(chest(1, 1)->isEnabled());
}

TEST_F(Invitations, AnOpenedChestPaysGoldSilverAndItemsOnceAndDims) {
    connect();
    player().setLoginStatus(true);
    data().gold = 0;
    data().silver = 0;
    openScreen();
    invitedList({{31, 20}});
    tapNode(chest(1, 2));  // gold 10, silver 800, two of item 502 and one of item 2
    chestAnswer(0);
    EXPECT_EQ(data().gold, 10u);
    // Exactly one port call, with reason 16, comes from the whole payment, although silver and
    // items are paid as well.
    EXPECT_EQ(reasons_, (std::vector<int>{16}));
    EXPECT_EQ(data().silver, 800u);
    EXPECT_EQ(player().getPackage()->getItemNum(502), 2u);
    EXPECT_EQ(player().getPackage()->getItemNum(2), 1u);
    EXPECT_FALSE(chest(1, 2)->isEnabled());
    EXPECT_FALSE(chest(1, 2)->isBright());
    // A second confirmation with no request outstanding must not pay again, so gold stays at 10.
    chestAnswer(0);
    EXPECT_EQ(data().gold, 10u);
}

// The reward must not depend on the screen that asked for it: the confirmation arrives when the
// layer is gone, and chest 1 still pays 500 silver and one of item 501.
TEST_F(Invitations, AChestConfirmedAfterTheScreenClosedStillPays) {
    connect();
    data().silver = 0;
    openScreen();
    invitedList({{31, 1}});
    tapNode(chest(1, 1));
    // Waits until the chest request has reached the server before the screen is closed.
    requests(2);
    tapNamed("Button_close");
    stepSeconds(0.5);
    EXPECT_TRUE(nodesOfType("InviteFriendsLayer").empty());
    chestAnswer(0);
    EXPECT_EQ(data().silver, 500u);
    EXPECT_EQ(player().getPackage()->getItemNum(501), 1u);
}

TEST_F(Invitations, TheRulePageNamesTheChestThresholds) {
    openScreen();
    tapNamed("Button_rule");
    EXPECT_NE(textOf("RuleLabel").find("at 1, 18, 46 and 75 levels passed"), std::string::npos);
    tapNamed("Button_Yes");
    EXPECT_FALSE(widget("RuleLabel"));
}

// Both sides of the limit are tried with the code unused: a checkPoint of 30 still gets the panel,
// 31 does not.
TEST_F(Invitations, TheCodePanelShowsOnlyUpToLevelThirty) {
    connect();
    for (unsigned level : {30u, 31u}) {
        SCOPED_TRACE(level);
        data().checkPoint = level;
        openScreen();
        invitedList({}, 0);
        EXPECT_EQ(screen_->getCodePanel() != nullptr, level <= 30);
        // Each level needs a fresh screen, so the old one is taken out and a frame run before the
        // next opens.
        screen_->removeFromParent();
        step();
    }
}

// Twenty-six digits are typed and the last, the 6, is dropped. Delete then takes off the 5 at the
// end and leaves 24, so the ignored key press is not stored anywhere.
TEST_F(Invitations, TheCodeKeepsTwentyFiveDigits) {
    connect();
    openScreen();
    openCodePanel();
    typeCode("12345678901234567890123456");
    EXPECT_EQ(code(), "1234567890123456789012345");
    tapInPanel("Button_delete");
    EXPECT_EQ(code(), "123456789012345678901234");
}

TEST_F(Invitations, AnAcceptedCodePaysOnceAlsoAfterClosing) {
    connect();
    data().silver = 0;
    openScreen();
    openCodePanel();
    typeCode("77");
    tapInPanel("Button_Yes");
    tapInPanel("Button_Yes");  // one request at a time
    // The list request and one code request: the second Button_Yes tap added nothing.
    const std::vector<Packet> sent = requests(2);
    EXPECT_EQ(decode<tagGMPKG_CHESTS_GIVE_REQ>(sent[1]).code, 77u);
    tapInPanel("Button_nextTime");
    EXPECT_FALSE(screen_->getCodePanel());
    tapNamed("Button_close");
    stepSeconds(0.5);
    codeAnswer(0);
    EXPECT_EQ(data().silver, 6000u);
    EXPECT_EQ(player().getPackage()->getItemNum(2), 2u);
    // The repeated acceptance finds no request waiting, so silver stays at 6000.
    codeAnswer(0);
    EXPECT_EQ(data().silver, 6000u);
}

// A refusal keeps the typed digits and allows another request: adding 4 to the 123 still in the
// field sends 1234 as the third packet.
TEST_F(Invitations, ARefusedCodeShowsTextThirtyAndStays) {
    connect();
    openScreen();
    openCodePanel();
    typeCode("123");
    tapInPanel("Button_Yes");
    codeAnswer(11);
    EXPECT_EQ(code(), "123");
    EXPECT_EQ(toastText(), "That invitation code is not valid.");
    typeCode("4");
    tapInPanel("Button_Yes");
    EXPECT_EQ(decode<tagGMPKG_CHESTS_GIVE_REQ>(requests(3)[2]).code, 1234u);
}

// The code field holds 32 bits: a larger code is refused here instead of being sent clamped.
TEST_F(Invitations, ACodeBeyondThirtyTwoBitsIsRefusedUnsent) {
    connect();
    openScreen();
    openCodePanel();
    // This is 2 to the power 32, the first value that no longer fits.
    typeCode("4294967296");
    tapInPanel("Button_Yes");
    EXPECT_EQ(toastText(), "That invitation code is not valid.");
    // Only the list request went out; the code was stopped before sending.
    requests(1);
    // Deleting the 6 leaves 429496729, and typing 5 makes 4294967295, the largest 32-bit value,
    // which is sent. The local refusal therefore does not block later attempts.
    tapInPanel("Button_delete");
    typeCode("5");
    tapInPanel("Button_Yes");
    EXPECT_EQ(decode<tagGMPKG_CHESTS_GIVE_REQ>(requests(2)[1]).code, 4294967295u);
}

}  // namespace
