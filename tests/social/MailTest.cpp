/*
 * Feeds mail lists to the mailbox and checks its three pages: friend requests (0), energy mails
 * (1) and unlock help (2). A mail's type decides its page; here type 1 goes to page 0, types 10,
 * 11 and 13 to page 1, and type 20 to page 2. Opening the mailbox sends nothing, so packet 0 is
 * the first answer given. Some answers settle their row at once, while energy takes and gives wait
 * for an acknowledgement and a spin animation. The two buttons for the whole page and the touch
 * listener are static members of the layer, so they are read only while a mailbox is open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SocialFixture.h"
#include "base/NotificationCenterExtra.h"
#include "base/ObserverName.h"
#include "data/player/Friends.h"
#include "data/player/MailModels.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "net/handlers/ScreenStatics.h"
#include "social/AddFriendItem.h"
#include "social/FreeSpiritItem.h"
#include "social/FriendEmailLayer.h"
#include "social/SocialUi.h"

namespace {

// Only the help mails in these tests set a gate; for other types it stays 0.
tagGMDT_MAIL mail(uint8_t type, uint32_t sender, uint32_t gate = 0) {
    tagGMDT_MAIL entry;
    entry.mailType = type;
    entry.senderId = sender;
    entry.senderName = "sender " + std::to_string(sender);
    entry.senderIconId = 2;
    entry.gateId = gate;
    return entry;
}

class Mail : public SocialFixture {
protected:
    // Needs connect() first, and has to run before openMail() so that the new screen finds the
    // entries.
    void mails(std::vector<tagGMDT_MAIL> entries) {
        tagGMPKG_MAIL_LIST_NTF notice;
        notice.mails = std::move(entries);
        reply(GMPKG_MAIL_LIST_NTF, notice);
    }
    FriendEmailLayer* openMail() {
        mail_ = open<FriendEmailLayer>();
        return mail_;
    }
    // Builds a new screen from the models. Row pointers taken before this call belong to the old
    // screen and must not be used afterwards.
    void reopen() {
        mail_->removeFromParent();
        step();
        openMail();
    }
    // Rows carry their index as tag. A missing row gives null, which is how senders() finds the
    // end of a page.
    MailRow* row(int page, int index) const { return dynamic_cast<MailRow*>(mail_->getList(page)->getChildByTag(index)); }
    std::vector<uint32_t> senders(int page) const {
        // Stops at the first missing index, so it relies on the tags running from 0 without gaps.
        std::vector<uint32_t> ids;
        for (int i = 0; row(page, i); ++i) ids.push_back(row(page, i)->getUserID());
        return ids;
    }
    void tapIn(engine::Node* node, const char* name) { tapNode(SocialUi::find(node, name)); }
    void toPage(const char* tab) {
        tapNamed(tab);
        stepSeconds(0.5);
    }
    void confirmAck(uint8_t answer, int remaining, int32_t result = 0) {
        tagGMPKG_VIGOR_GAIN_CONFIRM_ACK ack;
        ack.result = result;
        ack.answer = answer;
        // The counter is narrowed to one byte, so a negative value cannot be passed through this
        // helper.
        ack.remaining = uint8_t(remaining);
        reply(GMPKG_VIGOR_GAIN_CONFIRM_ACK, ack);
    }
    void feedbackAck(int32_t result, int remaining) {
        tagGMPKG_VIGOR_FEEDBACK_ACK ack;
        ack.result = result;
        ack.remaining = uint8_t(remaining);
        reply(GMPKG_VIGOR_FEEDBACK_ACK, ack);
    }
    static bool buttonsEnabled() {
        // True needs both buttons enabled; false says only that at least one is off.
        return FriendEmailLayer::agreeBtn->isEnabled() && FriendEmailLayer::ignoreBtn->isEnabled();
    }
    std::string rowText(MailRow* shown, const char* name) const { return SocialUi::textOf(SocialUi::find(shown, name)); }
    bool rowShows(MailRow* shown, const char* name) const { return SocialUi::find(shown, name)->isVisible(); }

    FriendEmailLayer* mail_ = nullptr;
};

// On a request row Button_20 refuses (answer 0) and Button_17 accepts (answer 1). Only the
// acceptance is followed by a friend list request, hence three packets for two answers. The
// answered rows 0 and 2 vanish when the screen is opened again, leaving 12, 14 and 15.
TEST_F(Mail, AnsweredRequestsAreDroppedOnTheNextOpening) {
    connect();
    mails({mail(1, 11), mail(1, 12), mail(1, 13), mail(1, 14), mail(1, 15)});
    openMail();
    EXPECT_EQ(senders(0), (std::vector<uint32_t>{11, 12, 13, 14, 15}));
    tapIn(row(0, 0), "Button_20");
    tapIn(row(0, 2), "Button_17");
    const std::vector<Packet> sent = requests(3);
    EXPECT_EQ(decode<tagGMPKG_FRIENDS_ADD_CONFIRM_REQ>(sent[0]).roleId, 11u);
    EXPECT_EQ(decode<tagGMPKG_FRIENDS_ADD_CONFIRM_REQ>(sent[0]).answer, 0u);
    EXPECT_EQ(decode<tagGMPKG_FRIENDS_ADD_CONFIRM_REQ>(sent[1]).answer, 1u);
    EXPECT_EQ(sent[2].msgId, GMPKG_FRIENDS_OPEN_REQ);
    reopen();
    EXPECT_EQ(senders(0), (std::vector<uint32_t>{12, 14, 15}));
}

TEST_F(Mail, OneAnswerSettlesEveryRequestOfItsSender) {
    connect();
    mails({mail(1, 11), mail(1, 12), mail(1, 11)});
    openMail();
    tapIn(row(0, 2), "Button_20");
    // Sender 11 wrote rows 0 and 2. Answering row 2 marks both indexes, so only sender 12 is left
    // after reopening.
    EXPECT_EQ(AddFriendModel::getInstance()->answeredList, (std::vector<int>{0, 2}));
    reopen();
    EXPECT_EQ(senders(0), (std::vector<uint32_t>{12}));
}

TEST_F(Mail, AgreeAllAcceptsEveryRowAndAsksForTheFriendListOnce) {
    connect();
    // Starts with one known friend, so the empty list further down shows that it was cleared for
    // the coming reply.
    Friends::getInstance()->setData({friendInfo(1, "old", 3)});
    mails({mail(1, 11), mail(1, 12), mail(1, 13)});
    openMail();
    tapNamed("Button_10");
    EXPECT_EQ(requestIds(4), (std::vector<uint16_t>{GMPKG_FRIENDS_ADD_CONFIRM_REQ, GMPKG_FRIENDS_ADD_CONFIRM_REQ,
                                                    GMPKG_FRIENDS_ADD_CONFIRM_REQ, GMPKG_FRIENDS_OPEN_REQ}));
    EXPECT_TRUE(Friends::getInstance()->getFriendList().empty());
    EXPECT_FALSE(buttonsEnabled());
    EXPECT_EQ(FriendEmailLayer::agreeBtn->getNormalTextureName(), "ui/button/buttonbg1.png");
}

// A second acceptance while the list is out waits for it: each reply appends its friends.
TEST_F(Mail, ASecondAcceptanceAsksAgainOnlyAfterTheFirstList) {
    // The first acceptance sends its confirmation and the list request, the second only its
    // confirmation: three packets. The list is asked for again once the first reply is in.
    connect();
    mails({mail(1, 11), mail(1, 12)});
    openMail();
    tapIn(row(0, 0), "Button_17");
    tapIn(row(0, 1), "Button_17");
    requests(3);
    tagGMPKG_FRIENDS_OPEN_ACK list;
    list.result = 0;
    list.friends = {candidate(11, "a")};
    reply(GMPKG_FRIENDS_OPEN_ACK, list);
    EXPECT_EQ(requests(4)[3].msgId, GMPKG_FRIENDS_OPEN_REQ);
    // The friend from the first reply is cleared again when the second request goes out. Without
    // that, the appended second reply would leave friend 11 in the list twice, three entries
    // instead of two.
    EXPECT_TRUE(Friends::getInstance()->getFriendList().empty());
    list.friends = {candidate(11, "a"), candidate(12, "b")};
    reply(GMPKG_FRIENDS_OPEN_ACK, list);
    EXPECT_EQ(Friends::getInstance()->getFriendList().size(), 2u);
    // No further list request follows, as no acceptance is left waiting.
    requests(4);
}

// The agreements are counted when the mailbox opens. Two change nothing; three raise unlockId from
// 2 to 3 and clear the counter. Five also open just one floor, and the two left over are not kept.
TEST_F(Mail, ThreeHelpAgreementsOpenOneFloor) {
    for (unsigned agreements : {2u, 3u, 5u}) {
        SCOPED_TRACE(agreements);
        data().unlockId = 2;
        data().unlockAgreeNum = agreements;
        openMail();
        EXPECT_EQ(data().unlockId, agreements >= 3 ? 3 : 2);
        EXPECT_EQ(data().unlockAgreeNum, agreements >= 3 ? 0u : agreements);
        mail_->removeFromParent();
        step();
    }
}

TEST_F(Mail, EmptyPagesShowTheirPanelsAndGreyButtons) {
    openMail();
    for (int page = 0; page < FriendEmailLayer::kPages; ++page) EXPECT_TRUE(mail_->isPageEmpty(page));
    EXPECT_EQ(nodesOfType("AddFriendInSV").size(), 1u);
    EXPECT_EQ(nodesOfType("FreeSpiritInSV").size(), 1u);
    EXPECT_EQ(nodesOfType("HelpUnlockInSV").size(), 1u);
    EXPECT_FALSE(buttonsEnabled());
    EXPECT_FALSE(FriendEmailLayer::agreeBtn->isBright());
    EXPECT_EQ(FriendEmailLayer::ignoreBtn->getNormalTextureName(), "ui/button/buttonbg1.png");
}

TEST_F(Mail, TheEmptyRequestPageOpensTheFrameWithoutTheMailboxTouches) {
    openMail();
    tapNamed("Button_Addfriends");
    ASSERT_EQ(nodesOfType("AddFriendsLayer").size(), 1u);
    EXPECT_FALSE(FriendEmailLayer::listener->isEnabled());
    tapNamed("Button_close");
    EXPECT_TRUE(FriendEmailLayer::listener->isEnabled());
}

// Each drag starts with a small move before the long one. The first begins at height 100, among
// the buttons, and must move neither the list nor the page. The second begins at 400 and scrolls;
// the third runs sideways at 500 and turns to page 1.
TEST_F(Mail, DragsScrollVerticallyAndTurnHorizontallyOnlyAboveTheButtons) {
    std::vector<tagGMDT_MAIL> many;
    for (uint32_t i = 0; i < 9; ++i) many.push_back(mail(1, 20 + i));
    connect();
    mails(many);
    openMail();
    engine::ui::ScrollView* requestsList = mail_->getList(0);
    const float top = requestsList->getInnerContainerPosition().y;
    touchBegan({360, 100});
    touchMoved({360, 120});
    touchMoved({360, 400});
    touchEnded({360, 400});
    stepSeconds(1);
    EXPECT_FLOAT_EQ(requestsList->getInnerContainerPosition().y, top);
    EXPECT_EQ(mail_->getPageView()->getCurPageIndex(), 0);

    touchBegan({360, 400});
    touchMoved({360, 420});
    touchMoved({360, 600});
    step();
    // Read while the finger is still down, before anything that happens on release can move the
    // list.
    EXPECT_GT(requestsList->getInnerContainerPosition().y, top);
    touchEnded({360, 600});
    stepSeconds(1);

    touchBegan({600, 500});
    touchMoved({580, 500});
    touchMoved({150, 500});
    touchEnded({150, 500});
    stepSeconds(1);
    EXPECT_EQ(mail_->getPageView()->getCurPageIndex(), 1);
    EXPECT_EQ(mail_->getCurrentPage(), 1);
}

// Tapping the tab of page 0 starts no turn, so the other tabs stay enabled. A real turn disables
// Button_HelpUnlock until it is over: the tap on it is lost, the page stays 1, and the tab works
// again after half a second.
TEST_F(Mail, ATabOfThePageShownDoesNothing) {
    openMail();
    tapNamed("Button_AddFriend");
    EXPECT_TRUE(widget("Button_FreeSpirit")->isEnabled());
    tapNamed("Button_FreeSpirit");
    EXPECT_FALSE(widget("Button_HelpUnlock")->isEnabled());
    tapNamed("Button_HelpUnlock");
    EXPECT_EQ(mail_->getCurrentPage(), 1);
    stepSeconds(0.5);
    EXPECT_TRUE(widget("Button_HelpUnlock")->isEnabled());
}

TEST_F(Mail, HelpRowsAnswerWithTheirGate) {
    connect();
    mails({mail(20, 31, 45)});
    openMail();
    toPage("Button_HelpUnlock");
    tapIn(row(2, 0), "Button_Agree");
    const auto sent = decode<tagGMPKG_GATE_UNLOCK_CONFIRM_REQ>(requests(1)[0]);
    EXPECT_EQ(sent.roleId, 31u);
    EXPECT_EQ(sent.gateId, 45u);
    EXPECT_EQ(sent.answer, 1u);
    // The mark appears without any reply from the server; a help row does not wait.
    EXPECT_TRUE(rowShows(row(2, 0), "Image_Mark"));
}

// A row sends one confirmation and waits for it: taps and agree-all are ignored meanwhile.
TEST_F(Mail, ATakenGiftAddsOneBottleAndOffersTheSendBack) {
    connect();
    mails({mail(11, 41)});
    openMail();
    toPage("Button_FreeSpirit");
    MailRow* gift = row(1, 0);
    tapIn(gift, "Button_18");
    tapIn(gift, "Button_18");
    tapNamed("Button_10");
    const auto take = decode<tagGMPKG_VIGOR_GAIN_CONFIRM_REQ>(requests(1)[0]);
    EXPECT_EQ(take.answer, 3u);
    // Answer 3 takes the gift, and 4 is the number of gifts that can still be accepted. The bottle
    // and the send-back offer are checked after the spin has ended.
    confirmAck(3, 4);
    stepSeconds(FreeSpiritItem::kSpinSeconds + 0.1);
    EXPECT_EQ(player().getPackage()->getItemNum(1), 1u);
    EXPECT_TRUE(dynamic_cast<FreeSpiritItem*>(gift)->offersSendBack());
    EXPECT_EQ(FriendEmailLayer::freeSpiritBackNum, 1);
    EXPECT_EQ(rowText(gift, "Label_11"), "Energy gifts you can still accept today: 4");
    // The mail itself is done, but the offered send-back keeps the page buttons usable.
    EXPECT_TRUE(buttonsEnabled());

    tapNamed("Button_10");  // every energy mail answered, one send-back offered
    const std::vector<Packet> sent = requests(2);
    EXPECT_EQ(sent[1].msgId, GMPKG_VIGOR_FEEDBACK_REQ);
    EXPECT_EQ(decode<tagGMPKG_VIGOR_FEEDBACK_REQ>(sent[1]).roleId, 41u);
    EXPECT_EQ(FriendEmailLayer::freeSpiritBackNum, 0);
    feedbackAck(0, 2);
    stepSeconds(FreeSpiritItem::kSpinSeconds + 0.1);
    EXPECT_TRUE(rowShows(gift, "Image_12"));
    EXPECT_TRUE(gift->isAnswered());
    EXPECT_EQ(rowText(gift, "Label_11"), "Energy gifts you can still send today: 2");
    // Sending back costs the player nothing here: the bottle from the gift is still there.
    EXPECT_EQ(player().getPackage()->getItemNum(1), 1u);
}

// The counters arrive as bytes; a used-up limit is -1 as the handlers leave it.
TEST_F(Mail, UsedUpLimitsShowTheirTexts) {
    connect();
    mails({mail(11, 41), mail(10, 42)});
    openMail();
    toPage("Button_FreeSpirit");
    tapIn(row(1, 0), "Button_18");
    tapIn(row(1, 1), "Button_18");
    const std::vector<Packet> sent = requests(2);
    EXPECT_EQ(decode<tagGMPKG_VIGOR_GAIN_CONFIRM_REQ>(sent[1]).answer, 1u);
    // The outcome is put into the statics and the notification posted by hand, without a server
    // reply. The values have to be set before each post, because the rows read them when notified.
    EnergyAnswerResult::result = 0;
    FreeSpiritModel::canRecive = -1;
    NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::SpiritAgreeANDGet);
    FreeSpiritModel::canSend = -1;
    NotificationCenterExtra::getInstance()->postNotification(nullptr, ObserverName::BegSpiritSend);
    EXPECT_EQ(rowText(row(1, 0), "BitmapLabel_HasIgnored"), "You cannot accept more energy today.");
    EXPECT_EQ(rowText(row(1, 1), "BitmapLabel_HasIgnored"), "You cannot send more energy today.");
    // A used-up limit closes the row for good instead of offering it again, and no bottle is
    // granted for the gift.
    EXPECT_TRUE(row(1, 0)->isAnswered());
    EXPECT_TRUE(row(1, 1)->isAnswered());
    EXPECT_EQ(player().getPackage()->getItemNum(1), 0u);
    EXPECT_EQ(FreeSpiritModel::getInstance()->answeredList, (std::vector<int>{0, 1}));
}

// Acknowledgements settle the waiting rows oldest first, gives and send-backs in one queue.
TEST_F(Mail, AcknowledgementsSettleTheOldestWaitingRow) {
    connect();
    mails({mail(13, 51), mail(11, 52), mail(10, 53)});
    openMail();
    toPage("Button_FreeSpirit");
    tapIn(row(1, 2), "Button_18");  // give
    tapIn(row(1, 0), "Button_18");  // take back
    tapIn(row(1, 1), "Button_18");  // take
    requests(3);
    // Result 1 refuses the take, so row 0 stops waiting while row 1 is untouched.
    confirmAck(5, 0, 1);  // the first take refused: nothing granted, offered again
    EXPECT_FALSE(dynamic_cast<FreeSpiritItem*>(row(1, 0))->isWaiting());
    EXPECT_TRUE(dynamic_cast<FreeSpiritItem*>(row(1, 1))->isWaiting());
    confirmAck(3, 2);
    stepSeconds(FreeSpiritItem::kSpinSeconds + 0.1);
    EXPECT_EQ(player().getPackage()->getItemNum(1), 1u);
    EXPECT_TRUE(dynamic_cast<FreeSpiritItem*>(row(1, 1))->offersSendBack());
    EXPECT_TRUE(dynamic_cast<FreeSpiritItem*>(row(1, 2))->isWaiting());
    confirmAck(1, 3);
    stepSeconds(FreeSpiritItem::kSpinSeconds + 0.1);
    EXPECT_TRUE(row(1, 2)->isAnswered());
}

// On energy rows Button_17 means ignore, unlike on request rows, where it accepts. The refusal
// needs no acknowledgement: the row shows its text at once, and with no other mail left the page
// buttons go off.
TEST_F(Mail, IgnoringABegRefusesAtOnce) {
    connect();
    mails({mail(10, 61)});
    openMail();
    toPage("Button_FreeSpirit");
    tapIn(row(1, 0), "Button_17");
    EXPECT_EQ(decode<tagGMPKG_VIGOR_GAIN_CONFIRM_REQ>(requests(1)[0]).answer, 0u);
    EXPECT_EQ(rowText(row(1, 0), "BitmapLabel_HasIgnored"), "Ignored");
    EXPECT_TRUE(row(1, 0)->isAnswered());
    EXPECT_FALSE(buttonsEnabled());
}

}  // namespace
